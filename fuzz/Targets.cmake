# The fuzz targets: the name (corpus/<name>, dict/<name>.dict) and the source of each.
# Read by fuzz/CMakeLists.txt (libFuzzer) and tests/CMakeLists.txt (corpus replay).
set(KORVANE_FUZZ_TARGETS
  ini IniFileFuzzer.cpp
  loader ConfigurationLoaderFuzzer.cpp
  scanner VeskScannerFuzzer.cpp
  camfile CamFileFuzzer.cpp
  commandline CommandLineFuzzer.cpp
  generation GenerationFuzzer.cpp
  camproperty CamPropertyFuzzer.cpp
  recoverroundtrip RecoverRoundTripFuzzer.cpp)

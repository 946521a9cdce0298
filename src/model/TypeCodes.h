// The table type codes: the TypeCode row, the enums of its columns and the one table
// kTypeCodes that every rule depending on a code reads.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

// Codes run from 1 to this; each indexes one name of the offset table's entries.
inline constexpr std::int32_t kHighestTypeCode = 25;

// The five count inputs of the window and the batch run, in the order in which start-up
// writes them into the window's count fields.
enum class CountInput : std::uint8_t {
  kNone,
  kCams,
  kAngleTimeCams,
  kDirectionOutputs,
  kLogic,
  kDeadTimes,
};
inline constexpr CountInput kCountInputs[] = {CountInput::kCams, CountInput::kAngleTimeCams,
                                              CountInput::kDirectionOutputs, CountInput::kLogic,
                                              CountInput::kDeadTimes};

// How the window, and so the batch run, includes the tables of a code.
enum class Inclusion : std::uint8_t {
  kHead,            // the offset table: always, set by the loader
  kNever,           // never switched on
  kFromStart,       // switched on at window start, never off
  kClearedByInput,  // switched off at every change of its input
  kCountAboveZero,  // exactly when its input reads as an integer above 0
  kTextNotZero,     // exactly when its input's text is not the text "0"
};

// The imported record list that a cam file attaches to the tables of a code.
enum class ImportList : std::uint8_t {
  kUnchanged,
  kCleared,
  kCams,
  kCamsMT,
  kDeadTimes,
  kTurnDirections,
  kAngleTimeCams,
  kLogicRecords,
};

// The record count of a table in a generation.
enum class RecordRule : std::uint8_t {
  kOne,
  kInput,             // its count input as an integer
  kInputGroupsOfSix,  // its count input rounded up to a multiple of six
};

// The value of a field that an imported record lacks, unless the configuration gives one.
enum class MissingColumn : std::uint8_t {
  kZero,       // "0"
  kBoolFalse,  // "FALSE" for a BOOL field, else "0"
  kCamOnOff,   // "20" for On, "22" for Off, else "0"; the configuration is not consulted
};

// The section of the window's page tree that needs the code in the configuration.
enum class Section : std::uint8_t {
  kNone,
  kProcessData,
  kCams,
  kAngleTimeCams,
  kDirectionCams,
  kDeadTimes,
  kLogic,
  kDeviceControl,
};

struct TypeCode {
  std::int32_t Code;
  std::string_view Label;
  Inclusion Included;
  CountInput Input;  // the input that includes the tables or gives their record count
  ImportList Imported;
  RecordRule Records;
  MissingColumn Missing;
  Section PageSection;
};

// Sorted by code; a code not listed behaves as kOtherTypeCode.
inline constexpr TypeCode kTypeCodes[] = {
    {1, "offset table", Inclusion::kHead, CountInput::kNone, ImportList::kCleared, RecordRule::kOne,
     MissingColumn::kZero, Section::kNone},
    {2, "process data, singleturn format", Inclusion::kNever, CountInput::kNone,
     ImportList::kCleared, RecordRule::kOne, MissingColumn::kZero, Section::kProcessData},
    {3, "cam table, singleturn", Inclusion::kClearedByInput, CountInput::kCams, ImportList::kCams,
     RecordRule::kInput, MissingColumn::kZero, Section::kCams},
    {4, "dead-time table", Inclusion::kCountAboveZero, CountInput::kDeadTimes,
     ImportList::kDeadTimes, RecordRule::kInput, MissingColumn::kZero, Section::kDeadTimes},
    {5, "device control table", Inclusion::kFromStart, CountInput::kNone, ImportList::kCleared,
     RecordRule::kOne, MissingColumn::kZero, Section::kDeviceControl},
    {6, "process data, multiturn format, 32 outputs", Inclusion::kFromStart, CountInput::kNone,
     ImportList::kCleared, RecordRule::kOne, MissingColumn::kZero, Section::kProcessData},
    {7, "cam table, multiturn", Inclusion::kCountAboveZero, CountInput::kCams, ImportList::kCamsMT,
     RecordRule::kInput, MissingColumn::kCamOnOff, Section::kCams},
    // No input includes code 8: the direction page belongs to code 15, whose table its
    // input places into the block.
    {8, "direction-cam table, 16 outputs", Inclusion::kNever, CountInput::kNone,
     ImportList::kTurnDirections, RecordRule::kOne, MissingColumn::kBoolFalse, Section::kNone},
    {11, "angle-time cam table", Inclusion::kCountAboveZero, CountInput::kAngleTimeCams,
     ImportList::kAngleTimeCams, RecordRule::kInput, MissingColumn::kZero, Section::kAngleTimeCams},
    {12, "logic table", Inclusion::kCountAboveZero, CountInput::kLogic, ImportList::kLogicRecords,
     RecordRule::kInput, MissingColumn::kZero, Section::kLogic},
    {13, "process data, multiturn format, 80 outputs", Inclusion::kNever, CountInput::kNone,
     ImportList::kCleared, RecordRule::kOne, MissingColumn::kZero, Section::kProcessData},
    {15, "direction-cam table by output count", Inclusion::kTextNotZero,
     CountInput::kDirectionOutputs, ImportList::kTurnDirections, RecordRule::kInputGroupsOfSix,
     MissingColumn::kBoolFalse, Section::kDirectionCams},
};

inline constexpr TypeCode kOtherTypeCode = {0,
                                            "other table",
                                            Inclusion::kNever,
                                            CountInput::kNone,
                                            ImportList::kUnchanged,
                                            RecordRule::kOne,
                                            MissingColumn::kZero,
                                            Section::kNone};

// The row of a code, kOtherTypeCode for one that is not listed.
const TypeCode& FindTypeCode(std::int32_t code);

}  // namespace korvane

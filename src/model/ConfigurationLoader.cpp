/*
 * Loads a configuration file into a TableList and checks it line by line, and settles the language
 * every message is written in. Load first reads LANGUAGE from [Options] into the LanguageRule,
 * sets the LangRessource and dialogs from it, and stores the file name in file_ for every later
 * message. It then runs its checks in a fixed order: line faults, the presence of [Options] or
 * [Tables], the version, the tables, and control characters. The first message any check returns
 * is shown once through refuse and ends the load with EndRequest. LoadConfiguration opens the file
 * first and reports a file it cannot open as NotLoadable.
 */
#include "model/ConfigurationLoader.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "language/CatalogueError.h"
#include "model/FieldKind.h"
#include "model/TypeCodes.h"
#include "platform/MessageText.h"
#include "platform/Text.h"

namespace korvane {

namespace {
// Compared with the Version value as text, byte by byte, in ReadVersion.
constexpr const char* kMinimumVersion = "1.4";
// S7 takes 24 characters in a symbol (the S7 check warns beyond); far longer names only
// multiply the size of every value line, so loading refuses them.
constexpr std::size_t kMaxNameLength = 1024;
// How much of a name too long to show is shown.
constexpr std::size_t kNameShown = 40;
// Lines named after the first fault.
constexpr std::size_t kListedLines = 20;

// Catalogue numbers of the messages, passed to LangRessource::Format with the arguments each call
// site lists.
constexpr std::int32_t kNoEqualsText = 9810;
constexpr std::int32_t kOutsideSectionText = 9811;
constexpr std::int32_t kEmptyKeyText = 9812;
constexpr std::int32_t kBadHeaderText = 9813;
constexpr std::int32_t kRepeatedSectionText = 9814;
constexpr std::int32_t kRepeatedKeyText = 9815;
constexpr std::int32_t kValueTooLongText = 9816;
constexpr std::int32_t kNulText = 9817;
constexpr std::int32_t kMoreFaultsText = 9818;
constexpr std::int32_t kOneMoreFaultText = 9819;
constexpr std::int32_t kNotLoadedText = 9820;
constexpr std::int32_t kNoConfigurationText = 9821;
constexpr std::int32_t kNoOptionsText = 9822;
constexpr std::int32_t kNoVersionText = 9823;
constexpr std::int32_t kOldVersionText = 9824;
constexpr std::int32_t kNoTablesText = 9825;
constexpr std::int32_t kNoTableListedText = 9826;
constexpr std::int32_t kNoTableSectionText = 9827;
constexpr std::int32_t kTypeCodeText = 9828;
constexpr std::int32_t kHeaderFieldsText = 9829;
constexpr std::int32_t kFieldTypeText = 9830;
constexpr std::int32_t kTableNameTooLongText = 9831;
constexpr std::int32_t kFieldNameTooLongText = 9832;
constexpr std::int32_t kControlCharacterText = 9833;
constexpr std::int32_t kKeyListCutText = 9834;
constexpr std::int32_t kSectionListCutText = 9835;
constexpr std::int32_t kSectionFailureText = 9836;
constexpr std::int32_t kAndMoreText = 9402;

// Matches by SameName rather than ==. It returns a pointer into names, so callers go on with the
// spelling stored in the list; null when no name matches.
const std::string* FindName(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& candidate : names) {
    if (SameName(candidate, name))
      return &candidate;
  }
  return nullptr;
}

std::string Decimal(std::int64_t value) {
  return std::to_string(value);
}

// The index of the first name that a cut name list dropped or shortened; written is the
// name as the file has it at an index.
template <typename Written>
std::size_t FirstUnread(const std::vector<std::string>& listed, Written written) {
  // A cut list's last name may be a shortened piece: listed {A, B, Cx} with written(2) = Cxyz
  // gives 2, and a whole list {A, B} gives 2, the first index not listed.
  if (!listed.empty() && listed.back() != written(listed.size() - 1))
    return listed.size() - 1;
  return listed.size();
}
}  // namespace

ConfigurationLoader::ConfigurationLoader(UserDialogs& dialogs) : dialogs_(dialogs) {}

std::string ConfigurationLoader::NotLoadableMessage(const std::string& path, std::string_view key,
                                                    const std::string& reason,
                                                    const LangRessource& language) {
  // Without a command-line key the message names only the file and the reason.
  if (key.empty())
    return language.Format(9607, {SystemTextInMessage(path), reason});
  return language.Format(9608, {SystemTextInMessage(path), std::string(key), reason});
}

ConfigurationLoader::Result ConfigurationLoader::LoadConfiguration(
    const std::string& configFileName, LanguageRule& rule, LangRessource& language,
    TableList& tables) {
  IniFile ini;
  try {
    // Open throws IniFileError when the file cannot be read, and then neither the rule nor the
    // tables have been touched.
    ini = IniFile::Open(configFileName);
  } catch (const IniFileError& failure) {
    // The language the configuration would have named is not known: the one in force.
    dialogs_.Error(NotLoadableMessage(failure.Path(), "",
                                      CatalogueError::Reason(failure.Code(), language), language));
    return Result::NotLoadable;
  }
  // Messages name the file by its path as SystemTextInMessage renders it.
  return Load(ini, SystemTextInMessage(configFileName), rule, language, tables);
}

ConfigurationLoader::Result ConfigurationLoader::LoadConfiguration(
    const std::string& configFileName, LangRessource& language, TableList& tables) {
  // A rule whose system language is the one now in force and with no user's choice, so only the
  // configuration's LANGUAGE can change it.
  LanguageRule rule(language.LangCode);
  return LoadConfiguration(configFileName, rule, language, tables);
}

ConfigurationLoader::Result ConfigurationLoader::Load(const IniFile& ini, LangRessource& language,
                                                      TableList& tables) {
  LanguageRule rule(language.LangCode);
  // For an IniFile already in hand; its messages name the file as config.ini.
  return Load(ini, "config.ini", rule, language, tables);
}

ConfigurationLoader::Result ConfigurationLoader::Load(const IniFile& ini,
                                                      const std::string& fileName,
                                                      LanguageRule& rule, LangRessource& language,
                                                      TableList& tables) {
  // Set before any check, since every message below names the file through file_.
  file_ = fileName;
  const std::vector<std::string> sections = ini.SectionNames();
  const std::string* options = FindName(sections, "Options");
  // The language first, so that every message of this file is in one language.
  rule.SetConfiguration(
      options != nullptr ? LanguageRule::FromConfiguration(ini.ReadString(*options, "LANGUAGE", ""))
                         : std::nullopt);
  // With no user's choice and no LANGUAGE=, this is the rule's system language, so the language in
  // force is unchanged.
  language.LangCode = rule.Code();
  dialogs_.UseLanguage(language.LangCode);

  // Each fault goes through here: its message is wrapped in the not-loaded text, shown as one
  // error, and the load ends with EndRequest.
  const auto refuse = [&](const std::string& message) {
    dialogs_.Error(language.Format(kNotLoadedText, {message}));
    return Result::EndRequest;
  };
  // Checked first, so a line fault is reported even when sections or keys are also missing.
  if (auto fault = LineFaults(ini, language))
    return refuse(*fault);
  // Neither [Options] nor [Tables] is reported as no configuration at all, not as missing tables.
  if (options == nullptr && FindName(sections, "Tables") == nullptr)
    return refuse(language.Format(kNoConfigurationText, {file_}));
  if (options != nullptr) {
    if (auto fault = ReadVersion(ini, *options, language))
      return refuse(*fault);
    // Cam data survives a power cycle unless the configuration asks otherwise.
    tables.NonRetain = ini.ReadString(*options, "NonRetain", "0") == "1";
  }
  if (auto fault = ReadTables(ini, sections, language, tables))
    return refuse(*fault);
  // Runs after ReadTables because it walks the built table list, not the file.
  if (auto fault = ControlCharacter(ini, tables, language))
    return refuse(*fault);
  // Without [Options] the file loads; the user learns that its version was not checked.
  if (options == nullptr)
    dialogs_.Error(language.Format(kNoOptionsText, {file_}));
  return Result::Loaded;
}

std::optional<std::string> ConfigurationLoader::LineFaults(const IniFile& ini,
                                                           const LangRessource& language) const {
  const std::vector<IniFile::LineFault>& faults = ini.Faults();
  if (faults.empty())
    return std::nullopt;
  // Only the first fault gets a full message; the others are listed by line number.
  const IniFile::LineFault& first = faults.front();
  const std::string line = Decimal(first.Line);
  // The line as the user wrote it, its control characters shown as blanks.
  std::string text = first.Text;
  std::replace_if(
      text.begin(), text.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
  // A long line is cut to 80 characters and ends in "...".
  if (text.size() > 2 * kNameShown)
    text = text.substr(0, 2 * kNameShown) + "...";
  std::string message;
  switch (first.Class) {
    case IniFile::LineClass::kNoEquals:
      message = language.Format(kNoEqualsText, {file_, line, text});
      break;
    case IniFile::LineClass::kOutsideSection:
      message = language.Format(kOutsideSectionText, {file_, line, text});
      break;
    case IniFile::LineClass::kEmptyKey:
      message = language.Format(kEmptyKeyText, {file_, line, text});
      break;
    case IniFile::LineClass::kBadHeader:
      message = language.Format(kBadHeaderText, {file_, line, text});
      break;
    case IniFile::LineClass::kRepeatedSection:
      message = language.Format(kRepeatedSectionText,
                                {file_, line, first.Name, Decimal(first.FirstLine)});
      break;
    case IniFile::LineClass::kRepeatedKey:
      message = language.Format(kRepeatedKeyText,
                                {file_, line, first.Name, first.Section, Decimal(first.FirstLine)});
      break;
    case IniFile::LineClass::kValueTooLong: {
      // The value is what follows the first '=', trimmed; its length is reported against the
      // reader's limit.
      const std::size_t equals = first.Text.find('=');
      std::string_view value = TrimView(std::string_view(first.Text).substr(equals + 1));
      message =
          language.Format(kValueTooLongText, {file_, line, first.Name,
                                              Decimal(static_cast<std::int64_t>(value.size())),
                                              Decimal(IniFile::kValueLimit)});
      break;
    }
    // Any other line class gets the message that takes only the file and the line.
    default:
      message = language.Format(kNulText, {file_, line});
      break;
  }
  if (faults.size() > 1) {
    std::string lines;
    // At most kListedLines further line numbers, comma-separated. With 25 faults, the lines of
    // faults 2 to 21 are listed, then the and-more text with 24 - 20 = 4.
    for (std::size_t i = 1; i < faults.size() && i <= kListedLines; ++i)
      lines += (i == 1 ? "" : ", ") + Decimal(faults[i].Line);
    if (faults.size() - 1 > kListedLines) {
      lines += language.Format(
          kAndMoreText, {Decimal(static_cast<std::int64_t>(faults.size() - 1 - kListedLines))});
    }
    // One further fault uses a text without a count; more faults give the count of further faults.
    message = faults.size() == 2
                  ? language.Format(kOneMoreFaultText, {message, lines})
                  : language.Format(
                        kMoreFaultsText,
                        {message, Decimal(static_cast<std::int64_t>(faults.size() - 1)), lines});
  }
  return message;
}

std::optional<std::string> ConfigurationLoader::ReadVersion(const IniFile& ini,
                                                            const std::string& options,
                                                            const LangRessource& language) const {
  // A line of 0 is taken as no Version key; the message then points at the [Options] header line.
  const std::int64_t line = ini.KeyLine(options, "Version");
  if (line == 0) {
    return language.Format(kNoVersionText,
                           {file_, Decimal(ini.SectionLine(options)), kMinimumVersion});
  }
  const std::string version = ini.ReadString(options, "Version", "");
  // Compared as texts, byte by byte: 1.10 sorts before 1.4, 10 after it.
  if (version < kMinimumVersion)
    return language.Format(kOldVersionText, {file_, Decimal(line), version, kMinimumVersion});
  return std::nullopt;
}

std::optional<std::string> ConfigurationLoader::ReadTables(const IniFile& ini,
                                                           const std::vector<std::string>& sections,
                                                           const LangRessource& language,
                                                           TableList& tables) const {
  // Fewer names than sections means the name list was cut at kNameListBytes; the first section
  // lost or shortened is named with its header line.
  if (sections.size() < ini.SectionCount()) {
    const std::string name = ini.SectionNameAt(
        FirstUnread(sections, [&](std::size_t i) { return ini.SectionNameAt(i); }));
    return language.Format(kSectionListCutText, {file_, Decimal(ini.SectionLine(name)),
                                                 Decimal(IniFile::kNameListBytes), name});
  }
  const std::string* tablesSection = FindName(sections, "Tables");
  if (tablesSection == nullptr)
    return language.Format(kNoTablesText, {file_});
  const std::int64_t tablesLine = ini.SectionLine(*tablesSection);
  const std::vector<std::string> tableKeys = ini.KeyNames(*tablesSection);
  if (tableKeys.empty())
    return language.Format(kNoTableListedText, {file_, Decimal(tablesLine)});
  // The same cut check for a section's key list, naming the first key lost or shortened and its
  // line.
  const auto keyListCut = [&](const std::string& section,
                              const std::vector<std::string>& keys) -> std::optional<std::string> {
    const std::size_t total = ini.KeyCount(section);
    if (keys.size() >= total)
      return std::nullopt;
    const std::string key = ini.KeyNameAt(
        section, FirstUnread(keys, [&](std::size_t i) { return ini.KeyNameAt(section, i); }));
    return language.Format(kKeyListCutText, {file_, Decimal(ini.KeyLine(section, key)), section,
                                             Decimal(IniFile::kNameListBytes), key});
  };
  if (auto cut = keyListCut(*tablesSection, tableKeys))
    return cut;

  // Each key of [Tables] names one table section; tables are built and appended in key order, and
  // the first fault stops the loop.
  for (const std::string& key : tableKeys) {
    const std::string keyLine = Decimal(ini.KeyLine(*tablesSection, key));
    // From here on the section is named as the section list spells it, which may differ from the
    // key.
    const std::string* found = FindName(sections, key);
    if (found == nullptr)
      return language.Format(kNoTableSectionText, {file_, keyLine, key});
    const std::string& section = *found;
    const std::string sectionLine = Decimal(ini.SectionLine(section));
    // Checked before any field is read; the message shows the first kNameShown characters and the
    // length.
    if (section.size() > kMaxNameLength) {
      return language.Format(
          kTableNameTooLongText,
          {file_, keyLine, Decimal(static_cast<std::int64_t>(section.size())),
           section.substr(0, kNameShown), Decimal(static_cast<std::int64_t>(kMaxNameLength))});
    }
    // Codes index the names of the offset table's entries.
    const std::string code = ini.ReadString(*tablesSection, section, "0");
    const std::optional<std::int32_t> type = TryStrToInt(code);
    // Codes run from 1 to kHighestTypeCode because the code minus one indexes TableNamesByType; a
    // missing key reads as 0 and fails here, as does text that is no integer.
    if (!type || *type < 1 || *type > kHighestTypeCode) {
      return language.Format(kTypeCodeText, {file_, keyLine, key, code, Decimal(kHighestTypeCode)});
    }

    const std::vector<std::string> fields = ini.KeyNames(section);
    if (auto cut = keyListCut(section, fields))
      return cut;
    std::vector<std::string> fieldNames;
    std::vector<std::string> fieldTypes;
    std::vector<std::string> initValues;
    for (const std::string& field : fields) {
      if (field.size() > kMaxNameLength) {
        return language.Format(
            kFieldNameTooLongText,
            {file_, Decimal(ini.KeyLine(section, field)), section,
             Decimal(static_cast<std::int64_t>(field.size())), field.substr(0, kNameShown),
             Decimal(static_cast<std::int64_t>(kMaxNameLength))});
      }
      // A value splits at the first ':=': WORD:=5 gives type WORD and init entry field=5. Without
      // ':=' the whole value is the type and no init entry is kept.
      const std::string value = ini.ReadString(section, field, "");
      const std::size_t assign = value.find(":=");
      fieldNames.push_back(field);
      fieldTypes.push_back(value.substr(0, assign));
      if (assign != std::string::npos)
        initValues.push_back(field + "=" + value.substr(assign + 2));
    }
    // TABLETYPE is no field; the header fields are the first three others.
    std::size_t members = 0;
    for (const std::string& field : fieldNames)
      members += EqualsIgnoreCase(field, "TABLETYPE") ? 0u : 1u;
    // Checked here as well as in TableData so the message can give the section's line and its
    // field count.
    if (members < kHeaderFieldCount) {
      return language.Format(kHeaderFieldsText, {file_, sectionLine, section,
                                                 Decimal(static_cast<std::int64_t>(members))});
    }

    std::unique_ptr<TableData> table;
    try {
      // The first table built becomes the OffsetData heading the list; every later one is a plain
      // TableData.
      if (tables.Empty())
        table = std::make_unique<OffsetData>(fieldNames, initValues, fieldTypes);
      else
        table = std::make_unique<TableData>(fieldNames, initValues, fieldTypes);
    } catch (const std::bad_alloc&) {
      // Memory exhaustion passes on unchanged instead of becoming a configuration message.
      throw;
    } catch (const std::exception& failure) {
      // Named by the field whose type cannot be read: each fixed-bound array alone.
      for (std::size_t i = 0; i < fieldTypes.size(); ++i) {
        if (KindOfField(fieldTypes[i]) != FieldKind::kFixedArray)
          continue;
        try {
          // Each fixed-bound array type is tried alone behind three WORD header fields, so the
          // field that fails is named with its own line.
          TableData probe({"a", "b", "c", fieldNames[i]}, {},
                          {"WORD", "WORD", "WORD", fieldTypes[i]});
        } catch (const std::bad_alloc&) {
          throw;
        } catch (const std::exception& fieldFailure) {
          return language.Format(
              kFieldTypeText,
              {file_, Decimal(ini.KeyLine(section, fieldNames[i])), section, fieldNames[i],
               fieldTypes[i], CatalogueError::Describe(fieldFailure, language)});
        }
      }
      // When no array fails alone, the whole section is named with the first construction error.
      return language.Format(kSectionFailureText,
                             {file_, section, CatalogueError::Describe(failure, language)});
    }
    // Only the offset table starts out included.
    table->Included = tables.Empty();
    TableData& added = *table;
    // The object itself does not move when the list takes ownership, so added still refers to the
    // table now held by the list.
    tables.Append(std::move(table));
    added.Name = section;
    added.TableType = *type;
    // A later table with the same code overwrites the earlier name in this slot.
    tables.TableNamesByType[static_cast<std::size_t>(added.TableType - 1)] = section;
    added.DisplayName = section;
    // An optional [Names] entry keyed by the section gives the shown name; an empty or missing one
    // keeps the section name.
    const std::string label = ini.ReadString("Names", section, "");
    if (!label.empty())
      added.DisplayName = label;
  }
  return std::nullopt;
}

std::optional<std::string> ConfigurationLoader::ControlCharacter(
    const IniFile& ini, const TableList& tables, const LangRessource& language) const {
  // Gives the first byte below 0x20 or equal to 0x7F, or -1 when the text has none.
  const auto control = [](std::string_view text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F)
        return static_cast<int>(byte);
    }
    return -1;
  };
  const auto fault = [&](const std::string& section, const std::string& key, int byte) {
    return language.Format(kControlCharacterText, {file_, Decimal(ini.KeyLine(section, key)),
                                                   section, key, std::to_string(byte)});
  };
  for (const TableData* table = tables.Head(); table != nullptr; table = table->Next) {
    if (const int byte = control(table->Name); byte >= 0)
      return fault("Tables", table->Name, byte);
    for (std::size_t i = 0; i < table->FieldNames.size(); ++i) {
      // A control byte in either the name or the type reports the field; when both have one, the
      // larger byte is shown.
      const int byte = std::max(control(table->FieldNames[i]),
                                i < table->FieldTypes.size() ? control(table->FieldTypes[i]) : -1);
      if (byte >= 0)
        return fault(table->Name, table->FieldNames[i], byte);
    }
    for (const std::string& entry : table->InitValues) {
      if (const int byte = control(entry); byte >= 0)
        return fault(table->Name, entry.substr(0, entry.find('=')), byte);
    }
  }
  return std::nullopt;
}

}  // namespace korvane

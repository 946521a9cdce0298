// The main window TVeskFrm (the form VeskFrm).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QMainWindow>

#include "generator/GenerationInputs.h"
#include "model/TypeCodes.h"
#include "platform/SettingsStore.h"
#include "platform/UserDialogs.h"
#include "startup/ProgramState.h"

class QAction;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QComboBox;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace korvane {

class CamFilePage;
class CollectingDialogs;
class FlagImage;
class MaskEdit;
class SpinEdit;

// The main window: the page tree on the left, the page of the selected node on the
// right. Its inputs switch the tables of the configuration on and off and feed the
// generation; its menus generate, end the program and open the help, and the flags
// switch the interface language. Controls carry the names of the original form, so
// tests find them with findChild.
class TVeskFrm : public QMainWindow {
  Q_OBJECT

 public:
  // The settings value that remembers the folder of the last block written.
  static constexpr const char* kOutputFolderValue = "Ausgabeordner";
  // The settings value that keeps the language chosen with the flags for the next start.
  static constexpr const char* kLanguageValue = "Sprache";
  // The node and page of the imported cam files.
  static constexpr std::int32_t kCamFilesNode = 1600;
  // The settings value that keeps the source form chosen on the general page: STL or TIA.
  static constexpr const char* kFormValue = "Quellform";
  // Where the first save dialog opens: the user's Documents folder on Windows, else home.
  static QString StartFolder();

  // Creates, shows and fills the window from the state (FormCreate). The settings store
  // remembers the output folder between runs.
  TVeskFrm(ProgramState& state, UserDialogs& dialogs, SettingsStore settings = SettingsStore(),
           QWidget* parent = nullptr);
  ~TVeskFrm() override;

  // Writes the start-up counts into the count fields in their fixed order; each text
  // that differs from the field's runs that field's rule.
  void WriteCountTexts(const CountTexts& counts);

  void ApplyWindowTexts();
  void BuildPageTree();
  void TreeViewChange();
  void FormResize();

  void maxNockeChange();
  void eNumATCamsChange();
  void ETotzeitChange();
  void ENumLogicChange();
  void EditFirstDirChange();
  void NameTEditChange();
  void DataBlockEditExit();
  void FormBoxChange();

  void MenuOeffnenClick();
  void MenuImportClick();
  void MenuNeuLadenClick();
  void MenuErzeugenClick();
  void MenuBeendenClick();

  // Loads another configuration into the window; the cam files stay and are read again
  // against its layout. A configuration that does not load leaves everything as it was.
  bool OpenConfiguration(const std::string& path);
  // Adds cam files to the list, reads them and presets the count fields as the start does.
  void ImportCamFiles(const std::vector<std::string>& paths);
  // Takes the file at index of the list out, with its rows.
  void RemoveCamFile(int index);
  // Dropped files: one configuration (.ini) is opened, then cam files (.csv) imported.
  void OpenDroppedFiles(const std::vector<std::string>& paths);
  void Image1Click();
  void Image2Click();
  void Hilfe1Click();
  void Hilfe2Click();
  void InfoClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FormCreate();
  void FormDestroy();
  void CreateMenus();
  // The language chosen with the flags, over the configuration's.
  void ApplyWindowTitle();
  // The recent configurations' submenu, from the settings.
  void BuildRecentMenu();
  void RememberConfiguration(const std::string& path);
  // Watches the configuration and the cam files for changes on disk.
  void WatchFiles();
  void FileChangedOnDisk(const QString& path);
  // Reads every listed cam file again from nothing; quiet keeps its messages unshown.
  void ReimportCamFiles(bool quiet);
  // Reads one cam file into the list; a file not read keeps its messages for the list.
  void ImportCamFile(const std::string& path, CollectingDialogs& collected);
  bool InCamFileList(const std::string& path) const;
  // Fills the cam file page from the accounts, with the rows the block has no slot for.
  void RefreshCamFileList();
  // The number of the selected node, 0 for none.
  std::int32_t SelectedNode() const;
  // Status panel 0 from catalogue text number: %1 the path, %2 count.
  void ShowPathStatus(std::int32_t number, const std::string& path, const std::string& count = {});
  void CreatePages();
  void ApplyMnemonics();
  void PlaceCountFields();
  QWidget* AddPage(const char* name);
  QLabel* AddLabel(QWidget* page, const char* name, int x, int y);
  QLabel* AddExplanation(QWidget* page, const char* name, int x, int y, int width, int height);
  QLineEdit* AddCountField(QWidget* page, const char* name, int x, int y, int width);
  void AnchorFlags();
  void SetStatusPanelWidth(int width);
  void ShowLanguageFrames();
  void SwitchLanguage(char langCode);
  QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, std::int32_t number);
  void SectionMessage(std::int32_t labelNumber);
  void RejectInput(std::int32_t messageNumber, QWidget* field);
  void RejectText(const std::string& message, QWidget* field);
  // The message for an input whose text does not read: the input, its text, what is
  // allowed, in the language in force.
  std::string NotCorrect(std::int32_t inputNumber, const std::string& text,
                         const std::string& allowed) const;
  // A count input whose text does not read while the configuration has a table that
  // takes its record count from it; reported with the input's page shown.
  bool RejectUnreadableCount();
  void SelectNode(std::int32_t number);
  // Sets status panel 0 to what text says, now and again after a language switch.
  void ShowStatus(std::function<QString()> text);
  void ShowWritten(const std::string& path);
  void PrepareSaveDialog();
  // The form chosen on the general page.
  SourceForm CurrentForm() const;
  // The save dialog's file type and default ending follow the form.
  void ApplySaveDialogForm();
  void RememberOutputFolder();
  GenerationInputs Inputs() const;
  QLineEdit* CountField(CountInput input) const;
  // The change rule of a count field; a failure shows text 9201.
  void CountFieldChange(CountInput input);
  std::string Text(std::int32_t number) const;
  // Opens the first of names found in folders (each ending in '/'), or says why not.
  void OpenDocument(const std::vector<std::string>& names, const std::vector<QString>& folders);
  // Runs a handler; a failure that leaves it is shown with its own text, as the
  // application's general error display does, and the event loop goes on.
  template <typename Handler>
  void Protect(Handler handler);

  ProgramState& state_;
  UserDialogs& dialogs_;
  SettingsStore settings_;
  std::function<QString()> status_;
  // The section messages are shown once, for the tree built at creation.
  bool sectionsReported_ = false;
  // Why a listed cam file was not read, by its path, in the words of its import.
  std::map<std::string, std::string> camFileFailures_;
  QFileSystemWatcher* watcher_ = nullptr;

  QTreeWidget* TreeView = nullptr;
  QStackedWidget* Pagecontrol = nullptr;
  QLabel* StatusPanel0 = nullptr;
  QLabel* StatusPanel1 = nullptr;

  QMenu* MenuDatei = nullptr;
  QAction* MenuOeffnen = nullptr;
  QAction* MenuImport = nullptr;
  QMenu* MenuZuletzt = nullptr;
  QAction* MenuNeuLaden = nullptr;
  QAction* MenuErzeugen = nullptr;
  QAction* MenuBeenden = nullptr;
  QMenu* Hilfe1 = nullptr;
  QAction* Hilfe2 = nullptr;
  QAction* MenuDokumentation = nullptr;
  QAction* MenuInfo = nullptr;
  FileDialogOptions SaveDialog;

  QWidget* TaShAllgem = nullptr;
  QWidget* EmptyPage = nullptr;
  QLabel* Label13 = nullptr;  // what the cam group's pages hold
  CamFilePage* TaShDateien = nullptr;
  QWidget* TaShNocke = nullptr;
  QWidget* TaShATCam = nullptr;
  QWidget* TaShNockRich = nullptr;
  QWidget* TaShTotz = nullptr;
  QWidget* TaShLogic = nullptr;

  QLabel* DataBlockLbl = nullptr;
  SpinEdit* DataBlockEdit = nullptr;
  QLabel* NameLbl = nullptr;
  QLineEdit* NameTEdit = nullptr;
  QLabel* VersionLbl = nullptr;
  MaskEdit* VersionEdit = nullptr;
  QLabel* Label2 = nullptr;
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  FlagImage* Image1 = nullptr;
  FlagImage* Image2 = nullptr;
  QLabel* FormLbl = nullptr;
  QComboBox* FormBox = nullptr;

  QLabel* Label10 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* maxNocke = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* lNumATCams = nullptr;
  QLineEdit* eNumATCams = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* lFirstDir = nullptr;
  QLineEdit* EditFirstDir = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* ETotzeit = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* lNumLogic = nullptr;
  QLineEdit* ENumLogic = nullptr;
};

}  // namespace korvane

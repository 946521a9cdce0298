#include "window/VeskForm.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontMetrics>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUrl>

#include "check/ReadBack.h"
#include "check/S7Check.h"
#include "check/S7Review.h"
#include "compare/BlockComparison.h"
#include "compare/BlockModel.h"
#include "generator/DataBlockAssembly.h"
#include "language/CatalogueError.h"
#include "model/ConfigurationLoader.h"
#include "model/TableSelection.h"
#include "model/TypeCodes.h"
#include "platform/ExecutablePath.h"
#include "platform/FileIdentity.h"
#include "platform/MessageText.h"
#include "platform/NativePath.h"
#include "platform/Text.h"
#include "startup/CamFileArguments.h"
#include "window/AboutDialog.h"
#include "window/CamFilePage.h"
#include "window/CollectingDialogs.h"
#include "window/DocumentOpener.h"
#include "window/FlagImage.h"
#include "window/MaskEdit.h"
#include "window/QtText.h"
#include "window/QtTranslation.h"
#include "window/RecentConfigurations.h"
#include "window/SpinEdit.h"

#ifndef KORVANE_HELP_FOLDER
#define KORVANE_HELP_FOLDER "../share/korvane/help"
#endif
#ifndef KORVANE_DOC_FOLDER
#define KORVANE_DOC_FOLDER "../share/doc/korvane"
#endif

namespace korvane {

namespace {

constexpr int kWindowWidth = 550;
constexpr int kWindowHeight = 350;
constexpr int kTreeWidth = 193;
constexpr int kStatusHeight = 17;
constexpr int kVersionPanelWidth = 50;
// The general page's flags keep their distance to its right and bottom edges, measured
// on a page of the design size.
constexpr int kDesignPageWidth = 349;
constexpr int kDesignPageHeight = 287;
// The general fields end this far before the page control's right edge.
constexpr int kFieldMargin = 114;

const QColor kTreeColour(252, 255, 187);
// Labels and their inputs keep at least this distance.
constexpr int kLabelGap = 4;
// The explanation of every count page, clear of the page's edges.
constexpr int kExplanationLeft = 12;
constexpr int kExplanationTop = 8;
constexpr int kExplanationWidth = 317;
constexpr int kExplanationHeight = 73;
// The count inputs' column at design size: from x 150 to the right edge at 330.
constexpr int kCountFieldLeft = 150;
constexpr int kCountFieldRight = 330;
// The node data that holds a node's catalogue number.
constexpr int kNodeNumberRole = Qt::UserRole;

constexpr const char* kManual = "Korvane Dokumentation.pdf";
constexpr const char* kEnglishManual = "Korvane Documentation.pdf";
constexpr const char* kNumberAllowed = "1..65535";
// What the version field holds: one digit on each side of the point, all within S7's
// range (S7Check::kVersionPartMax).
constexpr const char* kVersionAllowed = "0.0 .. 9.9";
// The texts of Help > About and of a document that cannot be opened.
constexpr std::int32_t kAboutItem = 9800;
constexpr std::int32_t kDocumentMissing = 9801;
constexpr std::int32_t kDocumentNotOpened = 9802;
constexpr std::int32_t kLicencesMissing = 9804;
// Help > About: the copyright and the language in force, and why.
constexpr std::int32_t kCopyrightText = 9842;
constexpr std::int32_t kLanguageByUserText = 9843;
constexpr std::int32_t kLanguageByConfigurationText = 9844;
constexpr std::int32_t kLanguageBySystemText = 9845;
constexpr std::int32_t kLanguageNameText = 9846;
constexpr std::int32_t kLicencesText = 9847;

// The page of every node, by the catalogue text that names it, in the order in which
// the navigation compares them.
struct NodePage {
  std::int32_t Number;
  const char* Page;
};
constexpr NodePage kNodePages[] = {
    {1510, "TaShAllgem"},   {1530, "EmptyPage"}, {1570, "TaShNocke"}, {1580, "TaShATCam"},
    {1590, "TaShNockRich"}, {1540, "TaShTotz"},  {1582, "TaShLogic"}, {1600, "CamFilePage"},
};
// The texts of the file menu's new items, the cam file page and the status bar.
constexpr std::int32_t kOpenItem = 1601;
constexpr std::int32_t kImportItem = 1602;
constexpr std::int32_t kRecentItem = 1603;
constexpr std::int32_t kReloadItem = 1604;
constexpr std::int32_t kOpenTip = 1605;
constexpr std::int32_t kImportTip = 1606;
constexpr std::int32_t kReloadTip = 1607;
constexpr std::int32_t kImportTitle = 1608;
constexpr std::int32_t kImportFilter = 1609;
constexpr std::int32_t kNotOpened = 1610;
constexpr std::int32_t kChangedOnDisk = 1611;
constexpr std::int32_t kOneConfiguration = 1612;
constexpr std::int32_t kNotTaken = 1613;
constexpr std::int32_t kAlreadyListed = 1614;
constexpr std::int32_t kCamFilesExplained = 1615;
constexpr std::int32_t kImportButton = 1616;
constexpr std::int32_t kRemoveButton = 1617;
constexpr std::int32_t kNoCamFiles = 1618;
constexpr std::int32_t kNotRead = 1619;
constexpr std::int32_t kCamPagesExplained = 1620;
constexpr std::int32_t kNoCamPages = 1621;
constexpr std::int32_t kWrittenWithoutRows = 1622;
constexpr std::int32_t kWrittenWithoutOneRow = 1623;
constexpr std::int32_t kWrittenWithWarnings = 1624;
constexpr std::int32_t kWrittenWithOneWarning = 1625;
constexpr std::int32_t kWrittenWithoutValues = 1627;
constexpr std::int32_t kConfigurationLoaded = 1626;
// A clean cam file's rows, as the batch run's summary counts them.
constexpr std::int32_t kImported = 9406;
constexpr std::int32_t kOneImported = 9407;
// The open dialog of the configuration, as at start-up.
constexpr std::int32_t kConfigTitle = 9601;
constexpr std::int32_t kConfigFilter = 9602;

// A catalogue text with the mnemonic marked before the character at index at.
QString WithMnemonic(const std::string& text, qsizetype at) {
  QString shown = ToDisplayText(text);
  if (at < shown.size())
    shown.insert(at, QLatin1Char('&'));
  return shown;
}

// The local files among dropped data, as the file system spells them.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (data == nullptr || !data->hasUrls())
    return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile())
      files.push_back(PathFromQString(QDir::toNativeSeparators(url.toLocalFile())));
  }
  return files;
}

// The path whole, as the recent list keeps it.
std::string AbsolutePath(const std::string& path) {
  if (path.empty())
    return path;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(NativePath(path), error);
  return error ? path : PathText(full.lexically_normal());
}

bool HasSuffix(const std::string& path, const char* suffix) {
  return PathToQString(path).endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

void CreateEmptyFile(const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  if (!file)
    throw std::system_error(errno, std::generic_category(), SystemTextInMessage(path));
}

}  // namespace

template <typename Handler>
void TVeskFrm::Protect(Handler handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    dialogs_.Error(CatalogueError::Describe(failure, state_.Language));
  } catch (...) {
    dialogs_.Error(Text(9618));
  }
}

TVeskFrm::TVeskFrm(ProgramState& state, UserDialogs& dialogs, SettingsStore settings,
                   QWidget* parent)
    : QMainWindow(parent), state_(state), dialogs_(dialogs), settings_(std::move(settings)) {
  setObjectName(QStringLiteral("VeskFrm"));
  // The design font, else one of its narrow look-alikes: the page layouts are fixed in
  // pixels.
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("DejaVu Sans Condensed")});
  font.setPixelSize(11);
  setFont(font);
  setMinimumSize(kWindowWidth, kWindowHeight);
  // One pixel above the minimum: the window can hardly be resized.
  setMaximumSize(kWindowWidth + 1, kWindowHeight + 1);
  resize(kWindowWidth, kWindowHeight);

  // Lower case: on a file system that tells case apart, "batch1" must become the
  // "batch1.awl" that the overwrite question knows.
  SaveDialog.DefaultExtension = "awl";
  SaveDialog.FileName = "*.awl";

  CreateMenus();

  auto* client = new QWidget(this);
  setCentralWidget(client);
  TreeView = new QTreeWidget(client);
  TreeView->setObjectName(QStringLiteral("TreeView"));
  TreeView->setGeometry(0, 0, kTreeWidth, client->height());
  TreeView->setHeaderHidden(true);
  TreeView->setIndentation(15);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
  TreeView->setSortingEnabled(false);
  QPalette treePalette = TreeView->palette();
  treePalette.setColor(QPalette::Base, kTreeColour);
  TreeView->setPalette(treePalette);
  connect(TreeView, &QTreeWidget::itemSelectionChanged, this,
          [this] { Protect([this] { TreeViewChange(); }); });

  Pagecontrol = new QStackedWidget(client);
  Pagecontrol->setObjectName(QStringLiteral("Pagecontrol"));
  Pagecontrol->installEventFilter(this);
  client->installEventFilter(this);
  CreatePages();
  // Files dropped anywhere on the window reach the window: no field takes them as text.
  for (QWidget* child : findChildren<QWidget*>())
    child->setAcceptDrops(false);
  setAcceptDrops(true);
  watcher_ = new QFileSystemWatcher(this);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this,
          [this](const QString& path) { Protect([this, path] { FileChangedOnDisk(path); }); });

  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName(QStringLiteral("StatusBar"));
  statusBar->setSizeGripEnabled(false);
  statusBar->setFixedHeight(kStatusHeight);
  // The panels are placed by hand, full height, left to right, as status panels are.
  StatusPanel0 = new QLabel(statusBar);
  StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
  StatusPanel1 = new QLabel(QStringLiteral("VersionsInfo"), statusBar);
  StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
  StatusPanel1->setAlignment(Qt::AlignCenter);
  // A sunken bevel of one pixel around each panel.
  statusBar->setStyleSheet(QStringLiteral(
      "QLabel { border: 1px solid; border-color: palette(mid) palette(light) palette(light) "
      "palette(mid); padding: 0px 2px; }"));
  SetStatusPanelWidth(kWindowWidth);
  setStatusBar(statusBar);

  FormCreate();
}

TVeskFrm::~TVeskFrm() {
  FormDestroy();
}

void TVeskFrm::CreateMenus() {
  MenuDatei = menuBar()->addMenu(QString());
  MenuDatei->setObjectName(QStringLiteral("MenuDatei"));
  MenuDatei->setToolTipsVisible(true);
  MenuOeffnen = MenuDatei->addAction(QString());
  MenuOeffnen->setObjectName(QStringLiteral("MenuOeffnen"));
  MenuOeffnen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(MenuOeffnen, &QAction::triggered, this,
          [this] { Protect([this] { MenuOeffnenClick(); }); });
  MenuImport = MenuDatei->addAction(QString());
  MenuImport->setObjectName(QStringLiteral("MenuImport"));
  MenuImport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  connect(MenuImport, &QAction::triggered, this,
          [this] { Protect([this] { MenuImportClick(); }); });
  MenuZuletzt = MenuDatei->addMenu(QString());
  MenuZuletzt->setObjectName(QStringLiteral("MenuZuletzt"));
  MenuNeuLaden = MenuDatei->addAction(QString());
  MenuNeuLaden->setObjectName(QStringLiteral("MenuNeuLaden"));
  MenuNeuLaden->setShortcut(QKeySequence(Qt::Key_F5));
  connect(MenuNeuLaden, &QAction::triggered, this,
          [this] { Protect([this] { MenuNeuLadenClick(); }); });
  MenuDatei->addSeparator();
  MenuErzeugen = MenuDatei->addAction(QString());
  MenuErzeugen->setObjectName(QStringLiteral("MenuErzeugen"));
  MenuErzeugen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(MenuErzeugen, &QAction::triggered, this,
          [this] { Protect([this] { MenuErzeugenClick(); }); });
  MenuBeenden = MenuDatei->addAction(QString());
  MenuBeenden->setObjectName(QStringLiteral("MenuBeenden"));
  connect(MenuBeenden, &QAction::triggered, this,
          [this] { Protect([this] { MenuBeendenClick(); }); });

  Hilfe1 = menuBar()->addMenu(QString());
  Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
  Hilfe2 = Hilfe1->addAction(QString());
  Hilfe2->setObjectName(QStringLiteral("Hilfe2"));
  Hilfe2->setShortcut(QKeySequence(Qt::Key_F1));
  connect(Hilfe2, &QAction::triggered, this, [this] { Protect([this] { Hilfe2Click(); }); });
  // The manual opens when its item is chosen, not whenever the menu opens.
  MenuDokumentation = Hilfe1->addAction(QString());
  MenuDokumentation->setObjectName(QStringLiteral("MenuDokumentation"));
  connect(MenuDokumentation, &QAction::triggered, this,
          [this] { Protect([this] { Hilfe1Click(); }); });
  MenuInfo = Hilfe1->addAction(QString());
  MenuInfo->setObjectName(QStringLiteral("MenuInfo"));
  connect(MenuInfo, &QAction::triggered, this, [this] { Protect([this] { InfoClick(); }); });
  // Menus open as windows of their own and would not take the window's font.
  MenuDatei->setFont(font());
  MenuZuletzt->setFont(font());
  Hilfe1->setFont(font());
}

QWidget* TVeskFrm::AddPage(const char* name) {
  auto* page = new QWidget(Pagecontrol);
  page->setObjectName(QLatin1String(name));
  Pagecontrol->addWidget(page);
  return page;
}

QLabel* TVeskFrm::AddLabel(QWidget* page, const char* name, int x, int y) {
  auto* label = new QLabel(page);
  label->setObjectName(QLatin1String(name));
  label->move(x, y);
  return label;
}

QLabel* TVeskFrm::AddExplanation(QWidget* page, const char* name, int x, int y, int width,
                                 int height) {
  QLabel* label = AddLabel(page, name, x, y);
  label->resize(width, height);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLineEdit* TVeskFrm::AddCountField(QWidget* page, const char* name, int x, int y, int width) {
  auto* field = new QLineEdit(QStringLiteral("0"), page);
  field->setObjectName(QLatin1String(name));
  field->setGeometry(x, y, width, 21);
  return field;
}

void TVeskFrm::CreatePages() {
  TaShAllgem = AddPage("TaShAllgem");
  DataBlockLbl = AddLabel(TaShAllgem, "DataBlockLbl", 8, 20);
  DataBlockEdit = new SpinEdit(1, 65535, TaShAllgem);
  DataBlockEdit->setObjectName(QStringLiteral("DataBlockEdit"));
  DataBlockEdit->setGeometry(104, 16, 97, 22);
  connect(DataBlockEdit, &SpinEdit::exited, this,
          [this] { Protect([this] { DataBlockEditExit(); }); });
  NameLbl = AddLabel(TaShAllgem, "NameLbl", 8, 45);
  NameTEdit = new QLineEdit(TaShAllgem);
  NameTEdit->setObjectName(QStringLiteral("NameTEdit"));
  NameTEdit->setGeometry(104, 39, 97, 21);
  NameTEdit->setMaxLength(32);
  connect(NameTEdit, &QLineEdit::textChanged, this,
          [this] { Protect([this] { NameTEditChange(); }); });
  VersionLbl = AddLabel(TaShAllgem, "VersionLbl", 8, 68);
  VersionEdit = new MaskEdit(TaShAllgem);
  VersionEdit->setObjectName(QStringLiteral("VersionEdit"));
  VersionEdit->setGeometry(104, 64, 97, 21);
  // A fourth row: which system reads the block.
  FormLbl = AddLabel(TaShAllgem, "FormLbl", 8, 92);
  FormBox = new QComboBox(TaShAllgem);
  FormBox->setObjectName(QStringLiteral("FormBox"));
  FormBox->setGeometry(104, 88, 97, 22);
  FormBox->addItem(QString(), static_cast<int>(SourceForm::kStl));
  FormBox->addItem(QString(), static_cast<int>(SourceForm::kTia));
  connect(FormBox, &QComboBox::currentIndexChanged, this,
          [this] { Protect([this] { FormBoxChange(); }); });
  // Below it the explanation, narrow enough to leave the flags their corner.
  Label2 = AddExplanation(TaShAllgem, "Label2", 8, 120, 265, 73);
  Bevel1 = new QFrame(TaShAllgem);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setGeometry(275, 130, 65, 35);
  Bevel2 = new QFrame(TaShAllgem);
  Bevel2->setObjectName(QStringLiteral("Bevel2"));
  Bevel2->setGeometry(276, 168, 65, 35);
  for (QFrame* bevel : {Bevel1, Bevel2}) {
    bevel->setFrameShape(QFrame::Panel);
    bevel->setLineWidth(2);
  }
  Image1 = new FlagImage(FlagImage::Flag::kGerman, TaShAllgem);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(282, 135, 50, 25);
  connect(Image1, &FlagImage::clicked, this, [this] { Protect([this] { Image1Click(); }); });
  Image2 = new FlagImage(FlagImage::Flag::kBritish, TaShAllgem);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(283, 173, 50, 25);
  connect(Image2, &FlagImage::clicked, this, [this] { Protect([this] { Image2Click(); }); });
  TaShAllgem->installEventFilter(this);

  EmptyPage = AddPage("EmptyPage");
  Label13 = AddExplanation(EmptyPage, "Label13", kExplanationLeft, kExplanationTop,
                           kExplanationWidth, 2 * kExplanationHeight);

  TaShNocke = AddPage("TaShNocke");
  // The count pages alike: the explanation, then the count's label and field below it.
  Label10 = AddExplanation(TaShNocke, "Label10", kExplanationLeft, kExplanationTop,
                           kExplanationWidth, kExplanationHeight);
  Label1 = AddLabel(TaShNocke, "Label1", 16, 88);
  maxNocke = AddCountField(TaShNocke, "maxNocke", 150, 84, 180);
  connect(maxNocke, &QLineEdit::textChanged, this,
          [this] { Protect([this] { maxNockeChange(); }); });

  TaShATCam = AddPage("TaShATCam");
  Label8 = AddExplanation(TaShATCam, "Label8", kExplanationLeft, kExplanationTop, kExplanationWidth,
                          kExplanationHeight);
  lNumATCams = AddLabel(TaShATCam, "lNumATCams", 16, 88);
  eNumATCams = AddCountField(TaShATCam, "eNumATCams", 150, 84, 180);
  connect(eNumATCams, &QLineEdit::textChanged, this,
          [this] { Protect([this] { eNumATCamsChange(); }); });

  TaShNockRich = AddPage("TaShNockRich");
  Label12 = AddExplanation(TaShNockRich, "Label12", kExplanationLeft, kExplanationTop,
                           kExplanationWidth, kExplanationHeight);
  lFirstDir = AddLabel(TaShNockRich, "lFirstDir", 16, 88);
  EditFirstDir = AddCountField(TaShNockRich, "EditFirstDir", 150, 84, 180);
  connect(EditFirstDir, &QLineEdit::textChanged, this,
          [this] { Protect([this] { EditFirstDirChange(); }); });

  TaShTotz = AddPage("TaShTotz");
  Label7 = AddExplanation(TaShTotz, "Label7", kExplanationLeft, kExplanationTop, kExplanationWidth,
                          kExplanationHeight);
  Label3 = AddLabel(TaShTotz, "Label3", 16, 88);
  ETotzeit = AddCountField(TaShTotz, "ETotzeit", 150, 84, 180);
  connect(ETotzeit, &QLineEdit::textChanged, this,
          [this] { Protect([this] { ETotzeitChange(); }); });

  TaShLogic = AddPage("TaShLogic");
  Label9 = AddExplanation(TaShLogic, "Label9", kExplanationLeft, kExplanationTop, kExplanationWidth,
                          kExplanationHeight);
  lNumLogic = AddLabel(TaShLogic, "lNumLogic", 16, 88);
  ENumLogic = AddCountField(TaShLogic, "ENumLogic", 150, 84, 180);
  connect(ENumLogic, &QLineEdit::textChanged, this,
          [this] { Protect([this] { ENumLogicChange(); }); });

  TaShDateien = new CamFilePage(Pagecontrol);
  Pagecontrol->addWidget(TaShDateien);
  connect(TaShDateien, &CamFilePage::importRequested, this,
          [this] { Protect([this] { MenuImportClick(); }); });
  connect(TaShDateien, &CamFilePage::removeRequested, this,
          [this](int index) { Protect([this, index] { RemoveCamFile(index); }); });

  // Each label's mnemonic puts the focus into its input.
  DataBlockLbl->setBuddy(DataBlockEdit);
  NameLbl->setBuddy(NameTEdit);
  VersionLbl->setBuddy(VersionEdit);
  FormLbl->setBuddy(FormBox);
  Label1->setBuddy(maxNocke);
  lNumATCams->setBuddy(eNumATCams);
  lFirstDir->setBuddy(EditFirstDir);
  Label3->setBuddy(ETotzeit);
  lNumLogic->setBuddy(ENumLogic);
}

void TVeskFrm::FormCreate() {
  // The language rule has decided (start-up); the window shows its choice.
  state_.Language.LangCode = state_.Languages.Code();
  // The command line's form, else the one chosen last time.
  SourceForm form = state_.Form;
  if (!state_.FormChosen) {
    if (const std::optional<std::string> stored = settings_.Read(kFormValue))
      form = SameName(*stored, "TIA") ? SourceForm::kTia : SourceForm::kStl;
  }
  {
    const QSignalBlocker quiet(FormBox);
    FormBox->setCurrentIndex(form == SourceForm::kTia ? 1 : 0);
  }
  // The pages have no tabs: only the page tree switches them.
  Pagecontrol->setCurrentWidget(TaShAllgem);
  ApplyWindowTexts();
  ShowLanguageFrames();
  BuildPageTree();

  const QRect screenArea = screen()->geometry();
  move(screenArea.left() + (screenArea.width() - width()) / 2,
       screenArea.top() + (screenArea.height() - height()) / 2);
  SetStatusPanelWidth((width() / 100) * 95);
  show();
  StatusPanel1->setText(QStringLiteral("V ") + ToQString(state_.ProgramVersion));

  VersionEdit->SetMaskedText(ToQString(state_.DBVersion));
  NameTEdit->setText(ToQString(state_.DBName));
  DataBlockEdit->SetText(ToQString(state_.DBNumber));

  try {
    SelectAtStart(state_.Tables);
  } catch (const std::exception&) {
    dialogs_.Error(Text(9201));
  }
  // The configuration in use heads the recent list; the start's own search is left as it
  // is (a /CONFIG= of one run does not become the next start's).
  try {
    const std::string path = AbsolutePath(state_.ConfigFileName);
    const std::vector<std::string> recent = RecentConfigurations(settings_).Paths();
    if (!path.empty() && (recent.empty() || recent.front() != path))
      RecentConfigurations(settings_).Add(path);
  } catch (const std::exception&) {
  }
  BuildRecentMenu();
  WatchFiles();
}

void TVeskFrm::FormDestroy() {
  // The tables belong to the program state, which outlives the window.
  state_.OutputLines.clear();
}

void TVeskFrm::WriteCountTexts(const CountTexts& counts) {
  for (const CountInput input : kCountInputs)
    CountField(input)->setText(ToQString(counts.Text(input)));
}

QLineEdit* TVeskFrm::CountField(CountInput input) const {
  switch (input) {
    case CountInput::kCams:
      return maxNocke;
    case CountInput::kAngleTimeCams:
      return eNumATCams;
    case CountInput::kDirectionOutputs:
      return EditFirstDir;
    case CountInput::kLogic:
      return ENumLogic;
    case CountInput::kDeadTimes:
      return ETotzeit;
    case CountInput::kNone:
      break;
  }
  throw std::invalid_argument("no count field");
}

std::string TVeskFrm::Text(std::int32_t number) const {
  return state_.Language.Text(number);
}

void TVeskFrm::ApplyWindowTexts() {
  ApplyWindowTitle();
  MenuDatei->setTitle(ToQString(Text(1500)));
  MenuOeffnen->setText(ToQString(Text(kOpenItem)));
  MenuImport->setText(ToQString(Text(kImportItem)));
  MenuZuletzt->setTitle(ToQString(Text(kRecentItem)));
  MenuNeuLaden->setText(ToQString(Text(kReloadItem)));
  MenuOeffnen->setToolTip(ToQString(Text(kOpenTip)));
  MenuImport->setToolTip(ToQString(Text(kImportTip)));
  MenuNeuLaden->setToolTip(ToQString(Text(kReloadTip)));
  TaShDateien->SetTexts(ToDisplayText(Text(kCamFilesExplained)), ToQString(Text(kImportButton)),
                        ToQString(Text(kRemoveButton)), ToDisplayText(Text(kNoCamFiles)));
  MenuErzeugen->setText(ToQString(Text(1501)));
  MenuBeenden->setText(ToQString(Text(1502)));
  // The catalogue's help texts carry no mnemonic; the window adds one.
  Hilfe1->setTitle(WithMnemonic(Text(1503), 0));
  Hilfe2->setText(WithMnemonic(Text(1504), 0));
  MenuDokumentation->setText(ToQString(Text(9687)));
  MenuErzeugen->setToolTip(ToQString(Text(9680)));
  MenuBeenden->setToolTip(ToQString(Text(9681)));
  SaveDialog.Title = Text(9680);
  ApplySaveDialogForm();
  FormBox->setItemText(0, ToQString(Text(1691)));
  FormBox->setItemText(1, ToQString(Text(1692)));
  MenuInfo->setText(WithMnemonic(Text(kAboutItem), 0));
  // Mnemonics: B, N and V on the general page (D is the File menu's); the first letter
  // of each other page's label.
  constexpr qsizetype kNone = -1;
  const struct {
    QLabel* Label;
    std::int32_t Number;
    qsizetype Mnemonic;
  } labels[] = {
      {DataBlockLbl, 1511, 1}, {NameLbl, 1512, 0},     {VersionLbl, 1513, 0},
      {Label1, 1532, 0},       {Label2, 9207, kNone},  {Label3, 9208, 0},
      {Label7, 92012, kNone},  {Label8, 92013, kNone}, {Label9, 9214, kNone},
      {Label10, 9215, kNone},  {Label12, 9217, kNone}, {lNumLogic, 9218, 0},
      {lFirstDir, 9689, 0},    {FormLbl, 1690, 0},
  };
  for (const auto& [label, number, mnemonic] : labels) {
    label->setText(mnemonic == kNone ? ToDisplayText(Text(number))
                                     : WithMnemonic(Text(number), mnemonic));
    if (!label->wordWrap())
      label->adjustSize();
  }
  PlaceCountFields();
  // Qt's own buttons and dialogs follow the language too.
  QtTranslation::Apply(state_.Language.LangCode);
}

void TVeskFrm::PlaceCountFields() {
  // One column for the count inputs, moved right where a label would touch it.
  int left = kCountFieldLeft;
  for (const QLabel* label : {Label1, lNumATCams, Label3, lNumLogic, lFirstDir})
    left = std::max(left, label->x() + label->width() + kLabelGap);
  for (QLineEdit* field : {maxNocke, eNumATCams, ETotzeit, ENumLogic, EditFirstDir})
    field->setGeometry(left, field->y(), kCountFieldRight - left, field->height());
}

void TVeskFrm::ShowLanguageFrames() {
  // The lowered frame marks the flag of the language in force.
  const bool english = state_.Language.LangCode == 'E';
  Bevel1->setFrameShadow(english ? QFrame::Raised : QFrame::Sunken);
  Bevel2->setFrameShadow(english ? QFrame::Sunken : QFrame::Raised);
}

QTreeWidgetItem* TVeskFrm::AddNode(QTreeWidgetItem* parent, std::int32_t number) {
  const QString text = ToQString(Text(number));
  auto* node = parent == nullptr ? new QTreeWidgetItem(TreeView) : new QTreeWidgetItem(parent);
  node->setText(0, text);
  node->setToolTip(0, text);
  node->setData(0, kNodeNumberRole, number);
  return node;
}

void TVeskFrm::SectionMessage(std::int32_t labelNumber) {
  // The configuration does not change with the language: a switch builds the same tree
  // and has nothing new to say.
  if (sectionsReported_)
    return;
  dialogs_.Error(state_.Language.Format(9683, {Text(labelNumber)}));
}

void TVeskFrm::BuildPageTree() {
  try {
    lNumATCams->setText(WithMnemonic(Text(1581), 0));
    lNumATCams->adjustSize();
    PlaceCountFields();

    std::set<std::int32_t> codes;
    const OffsetData* head = state_.Tables.Head();
    for (const TableData* table = head == nullptr ? nullptr : head->Next; table != nullptr;
         table = table->Next) {
      codes.insert(table->TableType);
    }
    // A section is complete when the configuration defines every code of it.
    auto present = [&codes](Section section) {
      for (const TypeCode& type : kTypeCodes) {
        if (type.PageSection == section && codes.count(type.Code) == 0)
          return false;
      }
      return true;
    };
    // A section whose tables are not all defined loses its node.
    auto check = [&](QTreeWidgetItem* node, std::int32_t number, Section section) {
      if (present(section))
        return;
      SectionMessage(number);
      delete node;
    };

    QTreeWidgetItem* root = AddNode(nullptr, 1510);
    if (!present(Section::kProcessData))
      SectionMessage(1520);
    QTreeWidgetItem* cams = AddNode(root, 1530);
    check(AddNode(cams, 1570), 1570, Section::kCams);
    check(AddNode(cams, 1580), 1580, Section::kAngleTimeCams);
    check(AddNode(cams, 1590), 1590, Section::kDirectionCams);
    check(AddNode(root, 1540), 1540, Section::kDeadTimes);
    check(AddNode(root, 1582), 1582, Section::kLogic);
    if (!present(Section::kDeviceControl))
      SectionMessage(1550);
    AddNode(root, kCamFilesNode);
    // The cam group's page says what its pages hold.
    std::string pages;
    for (int i = 0; i < cams->childCount(); ++i) {
      pages += pages.empty() ? "" : ", ";
      pages += FromQString(cams->child(i)->text(0));
    }
    Label13->setText(ToDisplayText(
        pages.empty() ? state_.Language.Format(kNoCamPages, {Text(1530)})
                      : state_.Language.Format(kCamPagesExplained, {Text(1530), pages})));

    TreeView->setAutoExpandDelay(-1);
    TreeView->expandAll();
  } catch (const std::exception&) {
    dialogs_.Error(Text(9200));
  }
  sectionsReported_ = true;
}

void TVeskFrm::TreeViewChange() {
  const QList<QTreeWidgetItem*> selected = TreeView->selectedItems();
  if (selected.isEmpty())
    return;
  const QString text = selected.front()->text(0);
  std::int32_t number = 0;
  for (const NodePage& node : kNodePages) {
    if (text == ToQString(Text(node.Number))) {
      Pagecontrol->setCurrentWidget(Pagecontrol->findChild<QWidget*>(QLatin1String(node.Page)));
      number = node.Number;
      break;
    }
  }
  if (number != 0)
    ShowStatus([this, number] { return ToQString(Text(number)); });
  else
    ShowStatus([text] { return text; });
  if (Pagecontrol->currentWidget() == TaShDateien)
    RefreshCamFileList();
  Pagecontrol->currentWidget()->update();
}

void TVeskFrm::ShowStatus(std::function<QString()> text) {
  status_ = std::move(text);
  const QString full = status_();
  // A long file name is shortened in its middle; the tip holds the whole text.
  const int room = StatusPanel0->contentsRect().width();
  StatusPanel0->setText(
      room > 0 ? StatusPanel0->fontMetrics().elidedText(full, Qt::ElideMiddle, room) : full);
  StatusPanel0->setToolTip(full);
}

void TVeskFrm::ShowWritten(const std::string& path) {
  ShowPathStatus(9684, path);
}

void TVeskFrm::ShowPathStatus(std::int32_t number, const std::string& path,
                              const std::string& count) {
  ShowStatus([this, number, path, count] {
    // The path keeps the file system's bytes; only the text around it is Windows-1252.
    std::string text = Text(number);
    if (const std::size_t at = text.find("%2"); at != std::string::npos)
      text.replace(at, 2, count);
    const std::size_t at = text.find("%1");
    if (at == std::string::npos)
      return ToQString(text);
    return ToQString(text.substr(0, at)) + PathToQString(path) + ToQString(text.substr(at + 2));
  });
}

void TVeskFrm::SelectNode(std::int32_t number) {
  for (QTreeWidgetItemIterator it(TreeView); *it != nullptr; ++it) {
    if ((*it)->data(0, kNodeNumberRole).toInt() != number)
      continue;
    if ((*it)->isSelected() && TreeView->currentItem() == *it) {
      // No selection change follows: show the page and its text all the same.
      TreeViewChange();
    } else {
      TreeView->setCurrentItem(*it);
    }
    return;
  }
}

void TVeskFrm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

bool TVeskFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == centralWidget()) {
      const QWidget* client = centralWidget();
      TreeView->setGeometry(0, 0, kTreeWidth, client->height());
      Pagecontrol->setGeometry(kTreeWidth, 0, client->width() - kTreeWidth, client->height());
    } else if (watched == Pagecontrol) {
      FormResize();
    } else if (watched == TaShAllgem) {
      AnchorFlags();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TVeskFrm::FormResize() {
  if (StatusPanel0 == nullptr || DataBlockEdit == nullptr)
    return;  // still being built
  SetStatusPanelWidth(width() * 75 / 100);
  const int fieldWidth = Pagecontrol->width() - kFieldMargin;
  for (QWidget* field : {static_cast<QWidget*>(DataBlockEdit), static_cast<QWidget*>(NameTEdit),
                         static_cast<QWidget*>(VersionEdit), static_cast<QWidget*>(FormBox)}) {
    field->resize(fieldWidth, field->height());
  }
}

void TVeskFrm::SetStatusPanelWidth(int width) {
  StatusPanel0->setGeometry(0, 0, width, kStatusHeight);
  StatusPanel1->setGeometry(width, 0, kVersionPanelWidth, kStatusHeight);
  if (status_)
    ShowStatus(status_);
}

void TVeskFrm::AnchorFlags() {
  const int dx = TaShAllgem->width() - kDesignPageWidth;
  const int dy = TaShAllgem->height() - kDesignPageHeight;
  Bevel1->move(275 + dx, 130 + dy);
  Image1->move(282 + dx, 135 + dy);
  Bevel2->move(276 + dx, 168 + dy);
  Image2->move(283 + dx, 173 + dy);
}

void TVeskFrm::CountFieldChange(CountInput input) {
  const std::string text = FromQString(CountField(input)->text());
  try {
    SelectForInput(state_.Tables, input, text);
  } catch (const std::exception&) {
    dialogs_.Error(Text(9201));
  }
}

void TVeskFrm::maxNockeChange() {
  CountFieldChange(CountInput::kCams);
}

void TVeskFrm::eNumATCamsChange() {
  CountFieldChange(CountInput::kAngleTimeCams);
}

void TVeskFrm::ETotzeitChange() {
  CountFieldChange(CountInput::kDeadTimes);
}

void TVeskFrm::ENumLogicChange() {
  CountFieldChange(CountInput::kLogic);
}

void TVeskFrm::EditFirstDirChange() {
  CountFieldChange(CountInput::kDirectionOutputs);
}

void TVeskFrm::NameTEditChange() {
  state_.DBName = FromQString(NameTEdit->text());
}

void TVeskFrm::DataBlockEditExit() {
  // A text that does not read stays as it is.
  DataBlockEdit->SetText(ToQString(BlockNumberText(FromQString(DataBlockEdit->Text()))));
}

void TVeskFrm::RejectInput(std::int32_t messageNumber, QWidget* field) {
  RejectText(Text(messageNumber), field);
}

void TVeskFrm::RejectText(const std::string& message, QWidget* field) {
  dialogs_.Error(message);
  // Tree, page and status bar all name the general page; an earlier generation's text
  // would no longer be true.
  SelectNode(1510);
  ShowStatus([this] { return ToQString(Text(1510)); });
  Pagecontrol->setCurrentWidget(TaShAllgem);
  field->setFocus();
}

std::string TVeskFrm::NotCorrect(std::int32_t inputNumber, const std::string& text,
                                 const std::string& allowed) const {
  return state_.Language.Format(9685, {Text(inputNumber), text, allowed});
}

bool TVeskFrm::RejectUnreadableCount() {
  // The inputs whose text the generation reads as a record count: those of a code that
  // takes its count from its input and that the configuration defines.
  std::set<CountInput> read;
  const OffsetData* head = state_.Tables.Head();
  for (const TableData* table = head == nullptr ? nullptr : head->Next; table != nullptr;
       table = table->Next) {
    const TypeCode& type = FindTypeCode(table->TableType);
    if (type.Records != RecordRule::kOne)
      read.insert(type.Input);
  }
  // Each count input in page order, the text that names it and the node of its page.
  const struct {
    CountInput Input;
    std::int32_t Name;
    std::int32_t Node;
  } counts[] = {
      {CountInput::kCams, 1532, 1570},
      {CountInput::kAngleTimeCams, 1581, 1580},
      {CountInput::kDirectionOutputs, 1590, 1590},
      {CountInput::kDeadTimes, 9208, 1540},
      {CountInput::kLogic, 9218, 1582},
  };
  for (const auto& count : counts) {
    if (read.count(count.Input) == 0)
      continue;
    QLineEdit* field = CountField(count.Input);
    const std::string text = FromQString(field->text());
    if (ReadCountText(text))
      continue;
    dialogs_.Error(NotCorrect(count.Name, text, Text(9686)));
    SelectNode(count.Node);
    field->setFocus();
    return true;
  }
  return false;
}

SourceForm TVeskFrm::CurrentForm() const {
  return FormBox->currentIndex() == 1 ? SourceForm::kTia : SourceForm::kStl;
}

void TVeskFrm::ApplySaveDialogForm() {
  const bool tia = CurrentForm() == SourceForm::kTia;
  SaveDialog.Filter = Text(tia ? 1693 : 9682);
  // Lower case: on a file system that tells case apart, "batch1" must become the
  // "batch1.db" that the overwrite question knows.
  SaveDialog.DefaultExtension = tia ? "db" : "awl";
  if (SaveDialog.FileName == "*.awl" || SaveDialog.FileName == "*.db")
    SaveDialog.FileName = tia ? "*.db" : "*.awl";
}

void TVeskFrm::FormBoxChange() {
  ApplySaveDialogForm();
  try {
    settings_.Write(kFormValue, CurrentForm() == SourceForm::kTia ? "TIA" : "STL");
  } catch (const std::exception&) {
    // The choice holds for this run; only the next start does not know it.
  }
}

void TVeskFrm::PrepareSaveDialog() {
  ApplySaveDialogForm();
  // The last file written in this run, else the folder remembered from an earlier one.
  if (!state_.OutputFileName.empty()) {
    std::filesystem::path last = NativePath(state_.OutputFileName);
    SaveDialog.Folder = PathText(last.parent_path());
    // The suggested name takes the ending of the form chosen now.
    const std::string ending = UpperCase(PathText(last.extension()));
    if (ending == ".AWL" || ending == ".DB")
      last.replace_extension(NativePath("." + SaveDialog.DefaultExtension));
    SaveDialog.FileName = PathText(last.filename());
    return;
  }
  const std::optional<std::string> folder = settings_.Read(kOutputFolderValue);
  if (folder && !folder->empty()) {
    SaveDialog.Folder = *folder;
    return;
  }
  // Nothing remembered: the user's documents, never the current folder (a shortcut's
  // working folder is the program's, where a user cannot write).
  SaveDialog.Folder = PathFromQString(QDir::toNativeSeparators(StartFolder()));
}

QString TVeskFrm::StartFolder() {
#ifdef _WIN32
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty())
    return documents;
#endif
  return QDir::homePath();
}

void TVeskFrm::RememberOutputFolder() {
  try {
    const std::filesystem::path written =
        std::filesystem::absolute(NativePath(state_.OutputFileName));
    settings_.Write(kOutputFolderValue, PathText(written.parent_path()));
  } catch (const std::exception&) {
    // The block is written; a folder not remembered is no failure of the generation.
  }
}

GenerationInputs TVeskFrm::Inputs() const {
  GenerationInputs inputs;
  // In the form that leaving the field gives, whether or not the focus left it.
  inputs.BlockNumber = BlockNumberText(FromQString(DataBlockEdit->Text()));
  inputs.BlockName = FromQString(NameTEdit->text());
  inputs.BlockVersion = FromQString(VersionEdit->MaskedText());
  inputs.CamsInput = FromQString(maxNocke->text());
  inputs.DeadTimesInput = FromQString(ETotzeit->text());
  inputs.AngleTimeCamsInput = FromQString(eNumATCams->text());
  inputs.LogicInput = FromQString(ENumLogic->text());
  inputs.DirectionOutputsInput = FromQString(EditFirstDir->text());
  inputs.Form = CurrentForm();
  inputs.NonRetain = state_.Tables.NonRetain;
  return inputs;
}

void TVeskFrm::MenuErzeugenClick() {
  const std::string numberText = FromQString(DataBlockEdit->Text());
  const std::optional<std::int32_t> number = TryStrToInt(numberText);
  if (!number) {
    RejectText(NotCorrect(1511, numberText, kNumberAllowed), DataBlockEdit);
    return;
  }
  if (*number < 1 || *number > 65535) {
    RejectInput(9203, DataBlockEdit);
    return;
  }
  const std::string name = Trim(FromQString(NameTEdit->text()));
  const bool tia = CurrentForm() == SourceForm::kTia;
  // TIA Portal names the block by a quoted symbol: blanks and longer names are fine.
  if (tia && (name.empty() || name.find('"') != std::string::npos)) {
    RejectInput(1694, NameTEdit);
    return;
  }
  if (!tia && name.find(' ') != std::string::npos) {
    RejectInput(9205, NameTEdit);
    return;
  }
  if (!tia && (name.empty() || name.size() > 8)) {
    RejectInput(9204, NameTEdit);
    return;
  }
  const std::string versionText = FromQString(VersionEdit->MaskedText());
  const std::string version = Trim(versionText);
  const std::size_t point = version.find('.');
  const std::optional<std::int32_t> major =
      TryStrToInt(point == std::string::npos ? std::string() : version.substr(0, point));
  const std::optional<std::int32_t> minor =
      TryStrToInt(point == std::string::npos ? version : version.substr(point + 1));
  if (!major || !minor) {
    RejectText(NotCorrect(1513, versionText, kVersionAllowed), VersionEdit);
    return;
  }
  if (*major < 0 || *major > S7Check::kVersionPartMax || *minor < 0 ||
      *minor > S7Check::kVersionPartMax) {
    RejectInput(9206, VersionEdit);
    return;
  }
  if (RejectUnreadableCount())
    return;

  PrepareSaveDialog();
  const std::optional<std::string> chosen = dialogs_.SaveFile(SaveDialog);
  if (!chosen)
    return;
  if (const std::optional<std::string> input = state_.InputAt(*chosen)) {
    dialogs_.Error(
        state_.Language.Format(9688, {SystemTextInMessage(*chosen), SystemTextInMessage(*input)}));
    return;
  }
  bool createdEmpty = false;
  S7Review review(S7Review::Mode::kWarn, state_.CamImport);
  GenerationOptions options = review.Options();
  // An existing block is compared with the new one: the question names what changes, and
  // a file that holds the same block is not rewritten.
  std::vector<std::string> oldLines;
  bool compareOld = false;
  bool unchanged = false;
  bool declined = false;
  const std::string shown = SystemTextInMessage(*chosen);
  try {
    if (std::filesystem::exists(*chosen)) {
      try {
        oldLines = BlockModel::ReadFileLines(*chosen);
        compareOld = true;
      } catch (const std::exception&) {
        compareOld = false;  // not readable as a block: the plain question
      }
      if (!compareOld && !dialogs_.Confirm(state_.Language.Format(1202, {shown}))) {
        // The user's own choice, not a failure.
        dialogs_.Information(Text(1203));
        return;
      }
    } else {
      CreateEmptyFile(*chosen);
      createdEmpty = true;
    }
    if (compareOld) {
      const auto check = options.Review;
      options.Review = [&, check](const std::vector<std::string>& lines, const TableList& tables) {
        const bool approved = !check || check(lines, tables);
        std::optional<BlockComparison> comparison;
        try {
          const BlockModel before = BlockModel::Read(oldLines, tables, shown);
          const BlockModel after = BlockModel::Read(lines, tables, shown);
          comparison.emplace(before, after, tables, state_.Language);
        } catch (const std::exception&) {
          comparison.reset();
        }
        if (!comparison) {
          if (!dialogs_.Confirm(state_.Language.Format(1202, {shown}))) {
            declined = true;
            return false;
          }
          return approved;
        }
        if (comparison->Equal()) {
          unchanged = true;
          return false;
        }
        const std::size_t changed = comparison->ChangedValues();
        const std::string question =
            state_.Language.Format(changed == 1 ? 1704 : 1700,
                                   {shown, std::to_string(changed), comparison->Lines().front()});
        if (!dialogs_.ConfirmWithList(question, Text(1702), state_.Language.Format(1703, {shown}),
                                      comparison->Lines())) {
          declined = true;
          return false;
        }
        return approved;
      };
    }
    state_.OutputFileName = *chosen;
    GenerateDataBlock(state_.Tables, state_.OutputLines, Inputs(), state_.OutputFileName, options);
    if (unchanged) {
      dialogs_.Information(state_.Language.Format(1701, {shown}));
      return;
    }
    if (declined) {
      dialogs_.Information(Text(1203));
      return;
    }
    createdEmpty = false;
    // The tree stays on the user's page; the status bar names the file written.
    ShowWritten(state_.OutputFileName);
    RememberOutputFolder();
    // The TIA source carries no number: say where it is set.
    if (tia) {
      dialogs_.Information(state_.Language.Format(
          1695, {SystemTextInMessage(state_.OutputFileName), Inputs().BlockNumber}));
    }
  } catch (const std::exception& failure) {
    // A failed generation leaves nothing where there was no file.
    if (createdEmpty) {
      std::error_code ignored;
      std::filesystem::remove(*chosen, ignored);
    }
    // A row that did not reach the block is named; other failures give the general text
    // and the reason as the batch run gives it, with the file's name.
    const auto* system = dynamic_cast<const std::system_error*>(&failure);
    const std::string reason = system != nullptr
                                   ? CatalogueError::WriteFailure(*chosen, *system, state_.Language)
                                   : CatalogueError::Describe(failure, state_.Language);
    dialogs_.Error(dynamic_cast<const ReadBack::Mismatch*>(&failure) != nullptr
                       ? reason
                       : Text(9202) + "\r\n\r\n" + reason);
    return;
  }
  // The file is written; rows left out of it and the S7 check's warnings come in one
  // message, and the status bar keeps their number whichever page the tree shows, in the language
  // in force.
  if (!review.Clean()) {
    // A row missing from the block weighs more than a finding.
    std::size_t rows = 0;
    for (const LeftOutRows& leftOut : review.LeftOut())
      rows += leftOut.Lines.size();
    const std::size_t findings = review.Findings().size();
    if (rows > 0)
      ShowPathStatus(rows == 1 ? kWrittenWithoutOneRow : kWrittenWithoutRows, state_.OutputFileName,
                     std::to_string(rows));
    else if (!review.LeftOutValues().empty())
      ShowPathStatus(kWrittenWithoutValues, state_.OutputFileName);
    else
      ShowPathStatus(findings == 1 ? kWrittenWithOneWarning : kWrittenWithWarnings,
                     state_.OutputFileName, std::to_string(findings));
    dialogs_.Warning(review.Message(state_.Language));
  }
  if (Pagecontrol->currentWidget() == TaShDateien)
    RefreshCamFileList();
}

void TVeskFrm::MenuBeendenClick() {
  close();
}

void TVeskFrm::Image1Click() {
  SwitchLanguage('D');
}

void TVeskFrm::Image2Click() {
  SwitchLanguage('E');
}

void TVeskFrm::SwitchLanguage(char langCode) {
  const QTreeWidgetItem* current = TreeView->currentItem();
  const int selected =
      current != nullptr && current->isSelected() ? current->data(0, kNodeNumberRole).toInt() : 0;
  // The user's choice, remembered; choosing the configuration's language drops it.
  const bool remembered = state_.Languages.Choose(langCode);
  state_.Language.LangCode = state_.Languages.Code();
  try {
    if (remembered)
      settings_.Write(kLanguageValue, LanguageRule::RememberedName(langCode));
    else
      settings_.Remove(kLanguageValue);
  } catch (const std::exception&) {
    // The switch holds for this run; only the next start does not know it.
  }
  ShowLanguageFrames();
  ApplyWindowTexts();
  {
    // The page and the status bar stay; the rebuilt tree selects the same node again.
    const QSignalBlocker blocker(TreeView);
    TreeView->clear();
    BuildPageTree();
    for (QTreeWidgetItemIterator it(TreeView); *it != nullptr && selected != 0; ++it) {
      if ((*it)->data(0, kNodeNumberRole).toInt() == selected)
        TreeView->setCurrentItem(*it);
    }
  }
  if (status_)
    ShowStatus(status_);
  // Messages of files not read were worded in the other language.
  if (!camFileFailures_.empty())
    ReimportCamFiles(true);
  if (Pagecontrol->currentWidget() == TaShDateien)
    RefreshCamFileList();
}

void TVeskFrm::Hilfe1Click() {
  // The current folder first; then beside the program and in the installed documentation
  // folder, so that an installed program finds its manual. The English interface prefers
  // the English manual.
  const QString programFolder = PathToQString(ExecutableFolder());
  const std::vector<QString> folders = {
      QDir::currentPath() + QLatin1Char('/'), programFolder,
      programFolder + QLatin1String(KORVANE_DOC_FOLDER) + QLatin1Char('/')};
  std::vector<std::string> manuals;
  if (state_.Language.LangCode == 'E')
    manuals.push_back(kEnglishManual);
  manuals.push_back(kManual);
  OpenDocument(manuals, folders);
}

void TVeskFrm::Hilfe2Click() {
  // Beside the program in the build tree, in the data folder of the install tree.
  const QString programFolder = PathToQString(ExecutableFolder());
  OpenDocument(
      {state_.Language.LangCode == 'E' ? "Korvane_E.html" : "Korvane.html"},
      {programFolder, programFolder + QLatin1String(KORVANE_HELP_FOLDER) + QLatin1Char('/')});
}

void TVeskFrm::OpenDocument(const std::vector<std::string>& names,
                            const std::vector<QString>& folders) {
  for (const QString& folder : folders) {
    for (const std::string& name : names) {
      const QFileInfo candidate(folder + PathToQString(name));
      if (!candidate.exists())
        continue;
      const std::string path =
          PathFromQString(QDir::toNativeSeparators(candidate.absoluteFilePath()));
      if (const std::optional<std::string> reason = DocumentOpener::Open(path, state_.Language)) {
        dialogs_.Error(
            state_.Language.Format(kDocumentNotOpened, {SystemTextInMessage(path), *reason}));
      }
      return;
    }
  }
  // Named as the user would look for it: the file, and the folders searched.
  std::string searched;
  for (const QString& folder : folders) {
    searched += searched.empty() ? "" : ", ";
    searched += SystemTextInMessage(PathFromQString(
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))));
  }
  dialogs_.Error(
      state_.Language.Format(kDocumentMissing, {SystemTextInMessage(names.back()), searched}));
}

void TVeskFrm::InfoClick() {
  // The language in force and why, so that a user who did not choose it sees where it
  // comes from.
  const LanguageRule& rule = state_.Languages;
  const std::string language = Text(kLanguageNameText);
  std::string why;
  switch (rule.Why()) {
    case LanguageRule::Source::kUser:
      why = state_.Language.Format(kLanguageByUserText,
                                   {language, SystemTextInMessage(settings_.Location())});
      break;
    case LanguageRule::Source::kConfiguration:
      why = state_.Language.Format(kLanguageByConfigurationText,
                                   {language, SystemTextInMessage(state_.ConfigFileName)});
      break;
    case LanguageRule::Source::kSystem:
      why = state_.Language.Format(kLanguageBySystemText,
                                   {language, SystemTextInMessage(state_.ConfigFileName)});
      break;
  }
  std::string heading = "Korvane " + state_.ProgramVersion + "\r\n" + Text(kCopyrightText) +
                        "\r\n\r\n" + why + "\r\n\r\n" + Text(kLicencesText);
  const QString programFolder = PathToQString(ExecutableFolder());
#ifdef _WIN32
  const std::vector<std::string> files = {
      state_.Language.LangCode == 'D' ? "LIZENZ.txt" : "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"};
#else
  const std::vector<std::string> files = {"copyright"};
#endif
  QString title = ToDisplayText(Text(kAboutItem));
  auto* about = new AboutDialog(
      title, heading, files,
      {programFolder, programFolder + QLatin1String(KORVANE_DOC_FOLDER) + QLatin1Char('/')},
      Text(kLicencesMissing), this);
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->setFont(font());
  about->open();
}

void TVeskFrm::ApplyWindowTitle() {
  // The configuration in use, whole, as the file system names it; the platform adds the
  // program's name in its own manner ("config.ini - Korvane" on Windows, with a dash on
  // Linux desktops), as it does for every document window.
  if (state_.ConfigFileName.empty()) {
    setWindowTitle(ToQString(Text(1000)));
    return;
  }
  const QString path = PathToQString(state_.ConfigFileName);
  setWindowTitle(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
}

void TVeskFrm::BuildRecentMenu() {
  MenuZuletzt->clear();
  const std::vector<std::string> paths = RecentConfigurations(settings_).Paths();
  int number = 0;
  for (const std::string& path : paths) {
    ++number;
    QAction* item = MenuZuletzt->addAction(QStringLiteral("&%1 ").arg(number) +
                                           QDir::toNativeSeparators(PathToQString(path)));
    item->setObjectName(QStringLiteral("MenuZuletzt%1").arg(number));
    connect(item, &QAction::triggered, this, [this, path] {
      Protect([this, path] {
        if (!OpenConfiguration(path) && !std::filesystem::exists(NativePath(path))) {
          // A configuration that is gone leaves the list.
          try {
            RecentConfigurations(settings_).Remove(path);
          } catch (const std::exception&) {
          }
          BuildRecentMenu();
        }
      });
    });
  }
  MenuZuletzt->setEnabled(!paths.empty());
}

void TVeskFrm::RememberConfiguration(const std::string& path) {
  try {
    const std::string absolute = AbsolutePath(path);
    RecentConfigurations(settings_).Add(absolute);
    // The next start opens it, as one chosen in the start's dialog.
    settings_.Write(SettingsStore::kConfigFileValue, absolute);
  } catch (const std::exception&) {
    // The configuration is open; only the next start does not know it.
  }
}

void TVeskFrm::WatchFiles() {
  if (!watcher_->files().isEmpty())
    watcher_->removePaths(watcher_->files());
  QStringList paths;
  if (!state_.ConfigFileName.empty())
    paths << PathToQString(state_.ConfigFileName);
  for (const std::string& camFile : state_.CamFileNames)
    paths << PathToQString(camFile);
  for (const QString& path : paths) {
    if (QFileInfo::exists(path) && !watcher_->files().contains(path))
      watcher_->addPath(path);
  }
}

void TVeskFrm::FileChangedOnDisk(const QString& path) {
  // An editor that saves by replacing the file ends the watch on the old one.
  if (QFileInfo::exists(path) && !watcher_->files().contains(path))
    watcher_->addPath(path);
  ShowPathStatus(kChangedOnDisk, PathFromQString(path));
}

std::int32_t TVeskFrm::SelectedNode() const {
  const QTreeWidgetItem* current = TreeView->currentItem();
  return current != nullptr && current->isSelected() ? current->data(0, kNodeNumberRole).toInt()
                                                     : 0;
}

void TVeskFrm::MenuOeffnenClick() {
  FileDialogOptions options;
  options.Title = Text(kConfigTitle);
  options.Filter = Text(kConfigFilter);
  options.DefaultExtension = "ini";
  if (!state_.ConfigFileName.empty()) {
    const std::filesystem::path current = NativePath(state_.ConfigFileName);
    options.Folder = PathText(current.parent_path());
    options.FileName = PathText(current.filename());
  }
  if (const std::optional<std::string> chosen = dialogs_.OpenFile(options))
    OpenConfiguration(*chosen);
}

void TVeskFrm::MenuImportClick() {
  FileDialogOptions options;
  options.Title = Text(kImportTitle);
  options.Filter = Text(kImportFilter);
  options.DefaultExtension = "csv";
  // Beside the last cam file, else beside the configuration.
  const std::string near =
      state_.CamFileNames.empty() ? state_.ConfigFileName : state_.CamFileNames.back();
  if (!near.empty())
    options.Folder = PathText(NativePath(near).parent_path());
  const std::vector<std::string> chosen = dialogs_.OpenFiles(options);
  if (!chosen.empty())
    ImportCamFiles(chosen);
}

void TVeskFrm::MenuNeuLadenClick() {
  OpenConfiguration(state_.ConfigFileName);
}

bool TVeskFrm::OpenConfiguration(const std::string& path) {
  LangRessource language = state_.Language;
  LanguageRule rule = state_.Languages;
  TableList tables;
  ConfigurationLoader loader(dialogs_);
  if (loader.LoadConfiguration(path, rule, language, tables) !=
      ConfigurationLoader::Result::Loaded) {
    dialogs_.UseLanguage(state_.Language.LangCode);
    dialogs_.Error(state_.Language.Format(
        kNotOpened, {SystemTextInMessage(path), SystemTextInMessage(state_.ConfigFileName)}));
    return false;
  }
  const std::int32_t selected = SelectedNode();
  state_.Tables = std::move(tables);
  state_.ConfigFileName = path;
  state_.Language = language;
  // The user's choice of the flags still wins over the new configuration's language.
  state_.Languages = rule;
  state_.Language.LangCode = rule.Code();
  ShowLanguageFrames();
  ApplyWindowTexts();
  {
    // The new layout's tree, with its own section messages; the user's page where it is
    // still there.
    const QSignalBlocker blocker(TreeView);
    TreeView->clear();
    sectionsReported_ = false;
    BuildPageTree();
  }
  // The cam files are read again against the new layout, and the new tables are
  // selected from the count fields as at start.
  ReimportCamFiles(false);
  CountTexts fields;
  fields.Cams = FromQString(maxNocke->text());
  fields.AngleTimeCams = FromQString(eNumATCams->text());
  fields.DirectionOutputs = FromQString(EditFirstDir->text());
  fields.Logic = FromQString(ENumLogic->text());
  fields.DeadTimes = FromQString(ETotzeit->text());
  try {
    SelectForCounts(state_.Tables, fields);
  } catch (const std::exception&) {
    dialogs_.Error(Text(9201));
  }
  WriteCountTexts(state_.Counts());
  RememberConfiguration(path);
  BuildRecentMenu();
  WatchFiles();
  SelectNode(selected != 0 ? selected : 1510);
  bool found = false;
  for (QTreeWidgetItemIterator it(TreeView); *it != nullptr; ++it)
    found = found || (*it)->data(0, kNodeNumberRole).toInt() == selected;
  if (!found)
    SelectNode(1510);
  ShowPathStatus(kConfigurationLoaded, path);
  return true;
}

bool TVeskFrm::InCamFileList(const std::string& path) const {
  const std::optional<FileIdentity> identity = FileIdentity::Of(path);
  for (const std::string& listed : state_.CamFileNames) {
    if (listed == path || (identity && FileIdentity::Of(listed) == identity))
      return true;
  }
  return false;
}

void TVeskFrm::ImportCamFile(const std::string& path, CollectingDialogs& collected) {
  const std::size_t before = collected.Texts().size();
  if (ImportCamFileArgument(state_, path, collected))
    return;
  std::string failure;
  for (std::size_t i = before; i < collected.Texts().size(); ++i)
    failure += (failure.empty() ? "" : "\r\n") + collected.Texts()[i];
  camFileFailures_[path] = failure;
}

void TVeskFrm::ReimportCamFiles(bool quiet) {
  std::vector<std::string> names = std::move(state_.CamFileNames);
  state_.CamFileNames.clear();
  state_.CamImport.Clear();
  AttachImportLists(state_.Tables, state_.CamImport);
  camFileFailures_.clear();
  CollectingDialogs collected(dialogs_);
  for (const std::string& name : names)
    ImportCamFile(name, collected);
  if (!quiet && !collected.Texts().empty())
    dialogs_.Warning(collected.Joined());
}

void TVeskFrm::ImportCamFiles(const std::vector<std::string>& paths) {
  CollectingDialogs collected(dialogs_);
  bool imported = false;
  for (const std::string& path : paths) {
    if (InCamFileList(path)) {
      collected.Message(state_.Language.Format(kAlreadyListed, {SystemTextInMessage(path)}));
      continue;
    }
    ImportCamFile(path, collected);
    imported = true;
  }
  if (imported) {
    WriteCountTexts(state_.Counts());
    WatchFiles();
  }
  SelectNode(kCamFilesNode);
  if (!collected.Texts().empty())
    dialogs_.Warning(collected.Joined());
}

void TVeskFrm::RemoveCamFile(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= state_.CamFileNames.size())
    return;
  state_.CamFileNames.erase(state_.CamFileNames.begin() + index);
  // The rows of the others stay as they were read; the lists are made again without it.
  ReimportCamFiles(true);
  WriteCountTexts(state_.Counts());
  WatchFiles();
  RefreshCamFileList();
  TaShDateien->SelectFile(std::min(index, static_cast<int>(state_.CamFileNames.size()) - 1));
}

void TVeskFrm::RefreshCamFileList() {
  // The rows the block would have no slot for, as a generation with today's inputs names
  // them; nothing while an input does not read.
  std::vector<LeftOutRows> leftOut;
  if (!state_.CamFileNames.empty()) {
    S7Review review(S7Review::Mode::kCheckOnly, state_.CamImport);
    std::vector<std::string> lines;
    try {
      GenerateDataBlock(state_.Tables, lines, Inputs(), std::string(), review.Options());
      leftOut = review.LeftOut();
    } catch (const std::exception&) {
    }
  }
  const LangRessource& language = state_.Language;
  const std::vector<CamFileAccount>& accounts = state_.CamImport.Accounts();
  std::vector<CamFilePage::Entry> entries;
  std::size_t next = 0;
  for (const std::string& name : state_.CamFileNames) {
    CamFilePage::Entry entry;
    entry.ToolTip = QDir::toNativeSeparators(PathToQString(name));
    const std::string shown = SystemTextInMessage(name);
    // Accounts are kept in the order read, one for every file that was read.
    const bool read = next < accounts.size() && accounts[next].FileName() == shown;
    const auto failure = camFileFailures_.find(name);
    if (!read || failure != camFileFailures_.end()) {
      if (read)
        ++next;
      entry.Heading = ToQString(language.Format(kNotRead, {shown}));
      if (failure != camFileFailures_.end())
        entry.Details << ToDisplayText(failure->second).split(QLatin1Char('\n'));
      entries.push_back(entry);
      continue;
    }
    const CamFileAccount& account = accounts[next++];
    // A clean file has no skipped rows to name.
    const std::string summary =
        !account.Reported()
            ? shown + ": " +
                  (account.Imported() == 1
                       ? language.Text(kOneImported)
                       : language.Format(kImported, {std::to_string(account.Imported())}))
            : account.Summary(language);
    entry.Heading = ToQString(summary);
    // The batch run's message: the summary, then the unclosed comment and each reason.
    const QStringList lines = ToDisplayText(account.Message(language)).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
      if (!line.isEmpty() && line != ToQString(summary))
        entry.Details << line;
    }
    for (const LeftOutRows& rows : leftOut) {
      if (rows.FileName == shown)
        entry.Details << ToDisplayText(rows.Text(language));
    }
    entries.push_back(entry);
  }
  TaShDateien->SetEntries(entries);
}

void TVeskFrm::OpenDroppedFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> configurations;
  std::vector<std::string> camFiles;
  std::string others;
  for (const std::string& path : paths) {
    if (HasSuffix(path, ".ini"))
      configurations.push_back(path);
    else if (HasSuffix(path, ".csv"))
      camFiles.push_back(path);
    else
      others += (others.empty() ? "" : ", ") + SystemTextInMessage(path);
  }
  if (!others.empty())
    dialogs_.Error(state_.Language.Format(kNotTaken, {others}));
  if (configurations.size() > 1) {
    std::string names;
    for (const std::string& path : configurations)
      names += (names.empty() ? "" : ", ") + SystemTextInMessage(path);
    dialogs_.Error(state_.Language.Format(kOneConfiguration, {names}));
  } else if (configurations.size() == 1) {
    OpenConfiguration(configurations.front());
  }
  if (!camFiles.empty())
    ImportCamFiles(camFiles);
}

void TVeskFrm::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).empty())
    event->acceptProposedAction();
}

void TVeskFrm::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFiles(event->mimeData()).empty())
    event->acceptProposedAction();
}

void TVeskFrm::dropEvent(QDropEvent* event) {
  const std::vector<std::string> files = DroppedFiles(event->mimeData());
  if (files.empty())
    return;
  event->acceptProposedAction();
  // After the drop has ended: a message box inside it would hold the program the files
  // came from.
  QMetaObject::invokeMethod(
      this, [this, files] { Protect([this, &files] { OpenDroppedFiles(files); }); },
      Qt::QueuedConnection);
}

}  // namespace korvane

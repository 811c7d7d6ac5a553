#include "app/MainWindow.h"

#include "anamorphosis/Anamorphosis.h"
#include "app/HelpWindow.h"
#include "app/Startup.h"
#include "core/ObjectEdit.h"
#include "core/ViewFit.h"
#include "forms/AnamorphosisDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/FormKit.h"
#include "forms/ImageWidget.h"
#include "forms/InputGate.h"
#include "forms/OutputWindow.h"
#include "forms/PreviewWindow.h"
#include "forms/ToleranceWindow.h"
#include "objects/ObjectKinds.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "scene/SceneWriter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QSet>
#include <QShortcut>
#include <QThread>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

TVarIra* VarIra = nullptr;

namespace {
// How often a close request that waits for work or a message to end looks again.
constexpr int CloseRetryMs = 50;
}  // namespace
tView* SceneView = nullptr;

TVarIra::TVarIra(QWidget* parent) : QMainWindow(parent) {
  setObjectName("VarIra");
  setWindowTitle("VarIra");
  SetFormFont(*this);

  Image1 = new ImageWidget(ImageWidth, ImageHeight, this);
  Image1->setObjectName("Image1");
  setCentralWidget(Image1);
  Image1->installEventFilter(this);
  setAcceptDrops(true);
  BuildMenus();
  move(198, 130);
  resize(ImageWidth, ImageHeight + MainMenu1->sizeHint().height());

  test();
  Document.SavedText = Document.Fingerprint(SceneView);
  History.Start(*SceneView, Document.SavedText);
  UpdateCaption();
}

TVarIra::~TVarIra() {
  DestroyScene();
  if (VarIra == this) VarIra = nullptr;
}

QAction* TVarIra::AddCommand(QWidget* menu, const char* name, const QString& caption,
                             void (TVarIra::*handler)()) {
  return AddCommand(menu, QString(name), caption, [this, handler] { (this->*handler)(); });
}

QAction* TVarIra::AddCommand(QWidget* menu, const QString& name, const QString& caption,
                             const std::function<void()>& command) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  menu->addAction(action);
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  return action;
}

void TVarIra::AddCreateCommands(QMenu* menu) {
  bool cameras = false;
  for (const tObjectKind& kind : ObjectKinds()) {
    // The cameras come after the bodies, behind a separator.
    if (kind.Roles.Camera && !cameras) menu->addSeparator();
    cameras = kind.Roles.Camera;
    const QString word = QString::fromUtf8(kind.Word);
    if (kind.FromFile) {
      // A kind read from a file asks for one and puts its object at the origin.
      AddCommand(menu, word + "1", word + " ...", [&kind] {
        if (!SceneView || !Dialogs().OpenFile) return;
        if (const auto path = Dialogs().OpenFile(kind.FileFilter))
          SceneView->Add(kind.FromFile(*path).release());
      });
      continue;
    }
    AddCommand(menu, word + "1", word, [&kind] {
      if (SceneView) SceneView->Add(kind.NewDefault().release());
    });
  }
}

namespace {
// The menu bar's entries a few pixels narrower than the style makes them, so that all seven
// menus have their place on the bar at the window's start width.
class TightMenuBarStyle : public QProxyStyle {
public:
  static constexpr int Narrower = 4;
  using QProxyStyle::QProxyStyle;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuBarItem) result.rwidth() -= Narrower;
    return result;
  }
};

// The mnemonic letter of a caption ("K&egel" gives 'E'), or 0.
QChar MnemonicOf(const QString& caption) {
  const qsizetype at = caption.indexOf('&');
  return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toUpper() : QChar();
}
}  // namespace

void TVarIra::GiveKeys(QMenu* menu, const QString& modifiers) {
  QSet<QChar> taken;
  for (const QAction* action : menu->actions())
    if (const QChar letter = MnemonicOf(action->text()); !letter.isNull()) taken.insert(letter);
  for (QAction* action : menu->actions()) {
    QString caption = action->text();
    if (action->isSeparator() || caption.contains('&')) continue;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      const QChar letter = caption[i].toUpper();
      if (letter < 'A' || letter > 'Z' || taken.contains(letter)) continue;
      taken.insert(letter);
      action->setText(caption.insert(i, '&'));
      if (action->shortcut().isEmpty()) action->setShortcut(QKeySequence(modifiers + letter));
      break;
    }
  }
}

void TVarIra::BuildMenus() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName("MainMenu1");
  auto* tight = new TightMenuBarStyle;
  tight->setParent(MainMenu1);
  MainMenu1->setStyle(tight);

  QMenu* fileMenu = MainMenu1->addMenu("&Datei");
  fileMenu->setObjectName("Datei1");
  AddFileCommands(fileMenu);
  AddCommand(fileMenu, "Ende1", "&Ende", &TVarIra::Ende1Click)->setShortcut(QKeySequence("Ctrl+Q"));

  QMenu* editMenu = MainMenu1->addMenu("&Bearbeiten");
  editMenu->setObjectName("Bearbeiten1");
  UndoAction = AddCommand(editMenu, "Rckgngig1", "&Rückgängig", &TVarIra::Rckgngig1Click);
  UndoAction->setShortcut(QKeySequence("Ctrl+Z"));
  RedoAction =
      AddCommand(editMenu, "Wiederherstellen1", "&Wiederherstellen", &TVarIra::Wiederherstellen1Click);
  RedoAction->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});

  // The object kinds take the first free letter of their word, Ctrl+Alt with it as their shortcut;
  // "Anamorphose" keeps its A.
  QMenu* createMenu = MainMenu1->addMenu("&Erzeugen");
  createMenu->setObjectName("Erzeugen1");
  AddCreateCommands(createMenu);
  createMenu->addSeparator();
  AddCommand(createMenu, "Anamorphose1", "&Anamorphose", &TVarIra::Anamorphose1Click)
      ->setShortcut(QKeySequence("Ctrl+Alt+A"));
  GiveKeys(createMenu, "Ctrl+Alt+");

  QMenu* deleteMenu = MainMenu1->addMenu("&Löschen");
  deleteMenu->setObjectName("Lschen1");
  AddCommand(deleteMenu, "Objekt", "&Objekt", &TVarIra::ObjektClick)->setShortcut(QKeySequence::Delete);
  AddCommand(deleteMenu, "Anamorphose2", "&Anamorphose", &TVarIra::Anamorphose2Click)
      ->setShortcut(QKeySequence("Shift+Del"));

  // A command on the menu bar itself, without a submenu.
  AddCommand(MainMenu1, "Eigenschaften1", "E&igenschaften", &TVarIra::Eigenschaften1Click)
      ->setShortcut(QKeySequence("Alt+Return"));

  QMenu* anamorphosisMenu = MainMenu1->addMenu("&Anamorphose");
  anamorphosisMenu->setObjectName("Anamorphose3");
  AddCommand(anamorphosisMenu, "Zeichnen1", "&Zeichnen", &TVarIra::Zeichnen1Click)
      ->setShortcut(QKeySequence("Ctrl+D"));
  AddCommand(anamorphosisMenu, "Vorschau1", "&Vorschau", &TVarIra::Vorschau1Click)
      ->setShortcut(QKeySequence("F5"));
  AddCommand(anamorphosisMenu, "Spielraum1", "Spiel&raum ...", &TVarIra::Spielraum1Click)
      ->setShortcut(QKeySequence("Ctrl+R"));
  anamorphosisMenu->addSeparator();
  AddCommand(anamorphosisMenu, "NeuesBildladen1", "Neues Bild &laden ...", &TVarIra::NeuesBildladen1Click)
      ->setShortcut(QKeySequence("Ctrl+L"));
  AddCommand(anamorphosisMenu, "NeuesBildeinfgen1", "Neues Bild &einfügen", &TVarIra::NeuesBildeinfgen1Click)
      ->setShortcut(QKeySequence("Ctrl+V"));

  QMenu* helpMenu = MainMenu1->addMenu("&Hilfe");
  helpMenu->setObjectName("Hilfe1");
  AddCommand(helpMenu, "Anleitung1", "&Anleitung", &TVarIra::Anleitung1Click)
      ->setShortcut(QKeySequence("F1"));
  AddCommand(helpMenu, "berVarIra1", "Ü&ber VarIra", &TVarIra::berVarIra1Click)
      ->setShortcut(QKeySequence("Ctrl+F1"));

  // The popup's commands work by their keys too, while it is closed.
  MainPop = new QMenu(this);
  MainPop->setObjectName("MainPop");
  QAction* zoomIn = AddCommand(MainPop, "ZoomIn1", "Zoom&+", &TVarIra::ZoomIn1Click);
  zoomIn->setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
  AddCommand(MainPop, "Zoom1", "Zoom&-", &TVarIra::Zoom1Click)->setShortcut(QKeySequence("Ctrl+-"));
  AddCommand(MainPop, "Alleszeigen1", "&Alles zeigen", &TVarIra::Alleszeigen1Click)
      ->setShortcut(QKeySequence("Ctrl+0"));
  addActions(MainPop->actions());

  // F10 opens the first menu, as Alt with a menu's letter opens that one.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this,
          [this] { MainMenu1->setActiveAction(MainMenu1->actions().value(0)); });
}

void TVarIra::RunCommand(const std::function<void()>& command) {
  Guarded(EventKind::Command, command);
  Image1->update();
  UpdateCaption();
}

void TVarIra::RunMouse(const std::function<void()>& event) {
  Guarded(EventKind::Mouse, event);
  Image1->update();
}

bool TVarIra::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::Resize) FitImageToWidget();
  return QMainWindow::eventFilter(watched, event);
}

void TVarIra::FitImageToWidget() {
  const QSize size = Image1->size().expandedTo(QSize(ImageWidth, ImageHeight));
  if (size.width() == Image1->Picture.Width() && size.height() == Image1->Picture.Height()) return;
  Image1->Picture.SetSize(size.width(), size.height());  // white, on the same canvas
  if (!SceneView) return;
  SceneView->Opt.Width = size.width();
  SceneView->Opt.Height = size.height();
  RunMouse([] { SceneView->Redraw(); });
}

void TVarIra::test() {
  SceneView = new tView(Image1->GetCanvas(), 0.0L, 0.0L, StartScale, Image1->Picture.Width(),
                        Image1->Picture.Height());
  SceneView->Redraw();
  // A properties form's OK: the whole scene shows the change.
  SceneChangedHook() = [this] {
    if (SceneView) SceneView->Redraw();
    Image1->update();
    UpdateCaption();
  };
  // Every button acts on the scene; the right one then opens the popup menu.
  Image1->OnMouseDown = [this](Qt::MouseButton, QPoint pos, QPoint) {
    RunMouse([pos] {
      if (SceneView) SceneView->MouseDown(pos.x(), pos.y());
    });
  };
  Image1->OnMouseUp = [this](Qt::MouseButton button, QPoint pos, QPoint globalPos) {
    const bool dragging = SceneView && SceneView->Selected && SceneView->Selected->DragState > 0;
    RunMouse([pos] {
      if (SceneView) SceneView->MouseUp(pos.x(), pos.y());
    });
    UpdateCaption();  // a drag ends here
    if (dragging) ShowPreviewInFull();
    if (button == Qt::RightButton) MainPop->popup(globalPos);
  };
  Image1->OnMouseMove = [this](QPoint pos) {
    RunMouse([pos] {
      if (SceneView) SceneView->MouseMove(pos.x(), pos.y());
    });
    FollowDragInPreview(pos);
  };
}

void TVarIra::quir() { DestroyScene(); }

void TVarIra::DestroyScene() {
  SceneChangedHook() = nullptr;
  // The setup dialog watches the scene: it goes first.
  delete AnaOpt;
  AnaOpt = nullptr;
  delete SceneView;
  SceneView = nullptr;
}

const char* const NoAnamorphosisMessage =
    "Keine Anamorphose vorhanden! Bitte erst eine erzeugen („Erzeugen“ → „Anamorphose“).";

namespace {
// The scene's current anamorphosis, if it has one.
tAnamorph* CurrentAnamorph() { return SceneView ? dynamic_cast<tAnamorph*>(SceneView->CurrentAna) : nullptr; }

// The current anamorphosis, which the command needs; without one the command is refused.
tAnamorph& NeededAnamorph() {
  tAnamorph* ana = CurrentAnamorph();
  if (!ana) throw VarIraError(NoAnamorphosisMessage);
  return *ana;
}

// The current anamorphosis with its lattices computed as the scene is now.
tAnamorph& ComputedAnamorph() {
  tAnamorph& ana = NeededAnamorph();
  ana.ComputeIfOutOfDate();
  return ana;
}
}  // namespace

void TVarIra::CloseOtherWindows() {
  QList<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->isVisible()) windows.append(window);
  for (const QPointer<QWidget>& window : windows)
    if (window) window->close();  // closing one may free another
}

// The program ends with its main window, whatever other form is still open. Asked while work
// runs or a message waits for its answer, it stops them and closes as usual once they have
// ended; a request is never dropped.
void TVarIra::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (AskingToClose) return;  // the question open now answers this request too
  if (tInputGate* gate = tInputGate::Current()) {
    gate->Stop();
    if (!ClosePending) {
      ClosePending = true;
      QTimer::singleShot(0, this, &TVarIra::CloseAfterWork);
      // Once the work has ended, before whatever its command does next.
      tInputGate::AllClosed() = [window = QPointer<TVarIra>(this)] {
        if (window && window->ClosePending) QTimer::singleShot(0, window, &TVarIra::CloseAfterWork);
      };
    }
    return;
  }
  ClosePending = false;
  AskingToClose = true;
  const bool leave = AskToSave();
  AskingToClose = false;
  if (!leave) return;
  quir();
  CloseOtherWindows();
  event->accept();
  QCoreApplication::exit(0);
}

void TVarIra::CloseAfterWork() {
  if (!ClosePending) return;
  // Work or a message still holds the program (the work may have ended before it noticed the
  // request and its command gone on): stop it again and look later.
  if (tInputGate* gate = tInputGate::Current()) gate->Stop();
  if (tInputGate::Current() || QThread::currentThread()->loopLevel() > 1) {
    QTimer::singleShot(CloseRetryMs, this, &TVarIra::CloseAfterWork);
    return;
  }
  close();
}

void TVarIra::Ende1Click() {
  AskingToClose = true;
  const bool leave = AskToSave();
  AskingToClose = false;
  if (!leave) return;
  DestroyScene();
  CloseOtherWindows();
  QCoreApplication::exit(0);
}

void TVarIra::Anamorphose1Click() {
  if (!SceneView) return;
  delete AnaOpt;
  AnaOpt = new TAnaOpt(this);
  AnaOpt->SetSceneRef(SceneView);
  connect(AnaOpt, &TAnaOpt::SceneChanged, Image1, [this] {
    Image1->update();
    UpdateCaption();
  });
  AnaOpt->show();
}

void TVarIra::ObjektClick() {
  if (!SceneView || !SceneView->Selected) return;
  tRayObject* selected = SceneView->Selected;
  // Every anamorphosis that uses the object goes with it, the current one and any earlier one.
  RemoveAnamorphosesUsing(*SceneView, selected->Id);
  SceneView->Remove(selected);
}

void TVarIra::Anamorphose2Click() {
  if (SceneView) RemoveCurrentAndBrokenAnamorphoses(*SceneView);
}

void TVarIra::Eigenschaften1Click() {
  if (!SceneView || !SceneView->Selected) return;
  SceneView->Selected->EditProperties();
}

void TVarIra::Zeichnen1Click() {
  tAnamorph* ana = &ComputedAnamorph();
  // A fresh drawing options form. The output window of the previous drawing goes over to it and
  // stays as it is until the new form has made its drawing.
  std::unique_ptr<TAusgabe> previous = ZeichnenOpt ? std::move(ZeichnenOpt->Output) : nullptr;
  delete ZeichnenOpt;
  ZeichnenOpt = new TZeichnenOpt;
  ZeichnenOpt->Output = std::move(previous);
  ZeichnenOpt->SetSource(*SceneView, ana);
  ShareDrawingOptions();
  ZeichnenOpt->show();
  ZeichnenOpt->raise();
}

// A picture that fails to load, or that the anamorphosis refuses, raises before the camera is
// marked and the scene redrawn; the anamorphosis keeps its old picture.
void TVarIra::NeuesBildladen1Click() {
  tAnamorph* ana = &NeededAnamorph();
  if (const auto name = Dialogs().OpenFile(PictureFileFilter)) {
    ana->SetPicture(LoadPictureSource(*name));
    ana->PictureFile = *name;
  }
  ana->Camera->Modified = true;
  SceneView->Redraw();
}

// An empty clipboard is refused like a picture that fails, with its own message.
void TVarIra::NeuesBildeinfgen1Click() {
  tAnamorph* ana = &NeededAnamorph();
  const auto clip = Dialogs().ClipboardBitmap ? Dialogs().ClipboardBitmap() : std::nullopt;
  if (!clip) throw VarIraError(NoClipboardPictureMessage);
  ana->SetPicture(*clip);
  ana->PictureFile.clear();
  ana->Camera->Modified = true;
  SceneView->Redraw();
}

void TVarIra::Vorschau1Click() {
  if (SceneView) OpenPreview(*SceneView, this);
}

void TVarIra::Spielraum1Click() {
  tAnamorph& ana = ComputedAnamorph();  // refused without a scene or an anamorphosis
  OpenTolerance(
      *SceneView, ana, [this](const tAnamorph& measured) { return PrintedFrame(measured); }, this);
}

tPixelFrame TVarIra::PrintedFrame(const tAnamorph& anamorph) const {
  if (SceneView)
    if (const auto frame = LatestDrawingFrame(*SceneView, anamorph)) return *frame;
  return tDrawing(anamorph, Document.Drawing).Frame();
}

void TVarIra::Rckgngig1Click() {
  if (const tSceneState* state = History.Undo()) {
    try {
      RestoreState(*state);
    } catch (...) {
      History.Redo();  // the scene stays as it was, and so does its place in the history
      throw;
    }
  }
}

void TVarIra::Wiederherstellen1Click() {
  if (const tSceneState* state = History.Redo()) {
    try {
      RestoreState(*state);
    } catch (...) {
      History.Undo();
      throw;
    }
  }
}

namespace {
// What a step undone or made again did not change stays as it is: each object of fresh that is one
// of view's as it stands gives way to it, so its form, its drawing and the preview keep it. An
// anamorphosis stays only with all its roles; one made anew takes the roles that stay.
std::function<tRayObject*(const tRayObject&)> KeepUnchanged(tView& view, tView& fresh) {
  std::map<std::int32_t, tRayObject*> old;
  for (tRayObject* obj = view.First; obj; obj = obj->Next) old[obj->Id] = obj;
  auto kept = std::make_shared<std::map<const tRayObject*, tRayObject*>>();
  const auto stays = [&](const tRayObject* obj) -> tRayObject* {
    const auto it = obj ? kept->find(obj) : kept->end();
    return it == kept->end() ? nullptr : it->second;
  };
  for (tRayObject* obj = fresh.First; obj; obj = obj->Next)
    if (obj->Kind != KindAnamorph && old.count(obj->Id) && SameInScene(*old[obj->Id], *obj))
      (*kept)[obj] = old[obj->Id];
  for (tRayObject* obj = fresh.First; obj; obj = obj->Next) {
    auto* ana = dynamic_cast<tAnamorph*>(obj);
    if (!ana) continue;
    const bool rolesStay =
        stays(ana->Camera) && stays(ana->Paper) && (ana->Mirror == nullptr || stays(ana->Mirror));
    if (rolesStay && old.count(obj->Id) && SameInScene(*old[obj->Id], *obj)) {
      (*kept)[obj] = old[obj->Id];
      continue;
    }
    if (auto* camera = dynamic_cast<tcamera*>(stays(ana->Camera))) ana->Camera = camera;
    if (tRayObject* mirror = stays(ana->Mirror)) ana->Mirror = mirror;
    if (tRayObject* paper = stays(ana->Paper)) ana->Paper = paper;
  }
  return [kept](const tRayObject& obj) -> tRayObject* {
    const auto it = kept->find(&obj);
    return it == kept->end() ? nullptr : it->second;
  };
}
}  // namespace

void TVarIra::RestoreState(const tSceneState& state) {
  if (!SceneView) return;
  const std::unique_ptr<LoadedScene> scene = LoadState(state);
  const std::int32_t selected = SceneView->Selected ? SceneView->Selected->Id : state.SelectedId;
  SceneView->TakeObjectsOf(*scene->View, KeepUnchanged(*SceneView, *scene->View));
  SceneView->Opt.Scale = scene->View->Opt.Scale;
  SceneView->Opt.CenterY = scene->View->Opt.CenterY;
  SceneView->Opt.CenterZ = scene->View->Opt.CenterZ;
  Document.Names = std::move(scene->Names);
  Document.Drawing = scene->Drawing;
  SceneView->Selected = nullptr;
  for (tRayObject* obj = SceneView->First; obj; obj = obj->Next)
    if (obj->Id == selected && obj->Kind != KindAnamorph) SceneView->Selected = obj;
  SceneView->Redraw();
}

void TVarIra::ZoomIn1Click() {
  if (!SceneView) return;
  SceneView->Opt.Scale = SceneView->Opt.Scale * 2.0L;
  SceneView->Redraw();
}

void TVarIra::Zoom1Click() {
  if (!SceneView) return;
  SceneView->Opt.Scale = SceneView->Opt.Scale * 0.5L;
  SceneView->Redraw();
}

void TVarIra::Anleitung1Click() {
  if (!Hilfe) {
    auto help = std::make_unique<THilfe>(this);
    help->Load(HelpFilePath());
    Hilfe = help.release();
  }
  Hilfe->show();
  Hilfe->raise();
  Hilfe->activateWindow();
}

void TVarIra::berVarIra1Click() {
  if (!Info) Info = new TInfo(this);
  Info->show();
  Info->raise();
  Info->activateWindow();
}

void TVarIra::Alleszeigen1Click() {
  if (SceneView) ShowAll(*SceneView);
}

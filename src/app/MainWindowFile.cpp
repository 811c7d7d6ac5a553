// TVarIra's "Datei" menu: new, open, save, save as and the recent scenes; the caption and the
// question about unsaved changes.
#include "app/MainWindow.h"
#include "app/RecentScenes.h"
#include "forms/AnamorphosisDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/FormKit.h"
#include "forms/ImageWidget.h"
#include "forms/OutputWindow.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "scene/SceneFile.h"
#include "scene/SceneWriter.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenu>

#include <filesystem>

namespace {
constexpr const char* SceneFileFilter = "Szenen (*.json)|*.json";

// The reader's message, with the file named when the message does not name it yet.
std::string OpenMessage(const std::string& path, const std::string& message) {
  if (message.find(path) != std::string::npos) return message;
  return "Die Szenendatei „" + path + "“ ist keine gültige Szene: " + message;
}
}  // namespace

// Fills the menu in display order. The entries for recent scenes are all created here once and
// afterwards only retitled, shown or hidden, so their shortcuts Alt+1, Alt+2 and so on stay fixed.
void TVarIra::AddFileCommands(QMenu* menu) {
  FileMenu = menu;
  AddCommand(menu, "Neu1", "&Neu", &TVarIra::Neu1Click)->setShortcut(QKeySequence("Ctrl+N"));
  AddCommand(menu, "ffnen1", "Ö&ffnen ...", &TVarIra::ffnen1Click)->setShortcut(QKeySequence("Ctrl+O"));
  AddCommand(menu, "Speichern1", "&Speichern", &TVarIra::Speichern1Click)
      ->setShortcut(QKeySequence("Ctrl+S"));
  AddCommand(menu, "Speichernunter1", "Speichern &unter ...", &TVarIra::Speichernunter1Click)
      ->setShortcut(QKeySequence("Ctrl+Shift+S"));
  menu->addSeparator();
  for (int i = 0; i < MaxRecentScenes; ++i) {
    auto* action = new QAction(this);
    action->setObjectName(QString("Zuletzt%1").arg(i + 1));
    action->setShortcut(QKeySequence(QString("Alt+%1").arg(i + 1)));
    menu->addAction(action);
    // The entry keeps its position, not a path; OpenRecentScene looks up the path when the entry
    // is triggered.
    connect(action, &QAction::triggered, this, [this, i] { RunCommand([this, i] { OpenRecentScene(i); }); });
    RecentActions[i] = action;
  }
  menu->addSeparator();
  // Must come after the loop, because it dereferences every element of RecentActions.
  ShowRecentScenes();
}

// With two stored scenes, entries 0 and 1 read "&1 path" and "&2 path" and the rest are hidden.
// The path is inserted last, so a percent sign in it is not taken for a placeholder.
void TVarIra::ShowRecentScenes() {
  const QStringList recent = RecentScenes();
  for (int i = 0; i < MaxRecentScenes; ++i) {
    RecentActions[i]->setVisible(i < recent.size());
    if (i < recent.size()) RecentActions[i]->setText(QString("&%1 %2").arg(i + 1).arg(recent[i]));
  }
}

bool TVarIra::SceneModified() const { return Document.Fingerprint(SceneView) != Document.SavedText; }

void TVarIra::UpdateCaption() {
  // One fingerprint serves both the history and the comparison with the saved text.
  const std::string text = Document.Fingerprint(SceneView);
  // Noted before the two actions are updated, since a new step can change what can be undone or
  // redone.
  if (SceneView && tSceneDocument::Restorable(text)) History.Note(*SceneView, text);
  UndoAction->setEnabled(History.CanUndo());
  RedoAction->setEnabled(History.CanRedo());
  setWindowTitle(QString::fromStdString(Document.Caption(text != Document.SavedText)));
}

// True means the caller may discard the scene. Without a scene or without changes nothing is
// asked; after "Yes" the result of the save decides, so cancelling the file name dialog also keeps
// the scene.
bool TVarIra::AskToSave() {
  if (!SceneView || !SceneModified()) return true;
  switch (Dialogs().YesNoCancel("Änderungen an „" + Document.DisplayName() + "“ speichern?")) {
    case DialogAnswer::Yes:
      return Document.Path.empty() ? SaveSceneAs() : SaveSceneTo(Document.Path);
    case DialogAnswer::No:
      return true;
    default:
      return false;
  }
}

bool TVarIra::SaveSceneAs() {
  std::optional<std::string> name = Dialogs().SaveFile(SceneFileFilter);
  if (!name) return false;
  // Done before the existence check, so that the question is about the file really written: "bild"
  // becomes "bild.json", while "bild.txt" stays as it is.
  if (!std::filesystem::path(*name).has_extension()) *name += ".json";
  std::error_code ec;
  // With the error code this overload reports a failed check as false instead of throwing; the
  // save is then tried without a question.
  if (std::filesystem::exists(*name, ec) &&
      !Dialogs().Confirm("Die Datei „" + *name + "“ gibt es schon. Soll sie ersetzt werden?"))
    return false;
  return SaveSceneTo(*name);
}

// The document takes the new path and saved text only after the write succeeded, so a failed save
// leaves the scene marked as changed and under its old path.
bool TVarIra::SaveSceneTo(const std::string& path) {
  if (!SceneView) return false;
  try {
    SaveScene(*SceneView, Document.Names, Document.Drawing, path);
  } catch (const VarIraError& e) {
    ShowErrorMessage(e.what());
    return false;
  }
  // Absolute and normalised, so that one file reached by different relative paths gives the same
  // text, by which AddRecentScene finds duplicates.
  Document.Path = std::filesystem::absolute(path).lexically_normal().string();
  Document.SavedText = Document.Fingerprint(SceneView);
  AddRecentScene(QString::fromStdString(Document.Path));
  ShowRecentScenes();
  UpdateCaption();
  return true;
}

// Takes ownership of view, which must not be null. Callers set Document first and take the new
// fingerprint afterwards, when SceneView is the new scene.
void TVarIra::ReplaceScene(tView* view) {
  // The setup dialog watches the scene: it goes first.
  delete AnaOpt;
  AnaOpt = nullptr;
  // The old scene's drawing goes with it: its options form and its output window close. The
  // preview forgets it when the anamorphosis leaves with the scene.
  if (ZeichnenOpt) {
    ZeichnenOpt->hide();
    ZeichnenOpt->Output.reset();
  }
  delete SceneView;
  SceneView = view;
  SceneView->Redraw();
}

bool TVarIra::OpenSceneFile(const std::string& path) {
  std::unique_ptr<LoadedScene> scene;
  try {
    // Loaded completely before anything of the current scene is touched.
    scene = LoadScene(path);
  } catch (const InputError& e) {
    ShowErrorMessage(OpenMessage(path, e.what()));
    return false;
  }
  // Built on an image of its own; from now on it draws into the window's.
  tView* view = scene->View.release();
  // Canvas and size must be set before ReplaceScene, which redraws at once.
  view->Opt.Canvas = &Image1->GetCanvas();
  view->Opt.Width = Image1->Picture.Width();
  view->Opt.Height = Image1->Picture.Height();
  tSceneDocument document;
  document.Path = std::filesystem::absolute(path).lexically_normal().string();
  document.Names = std::move(scene->Names);
  document.Drawing = scene->Drawing;
  document.DrawingChosen = true;
  Document = std::move(document);
  ReplaceScene(view);
  Document.SavedText = Document.Fingerprint(SceneView);
  // The history begins with the same text that counts as saved.
  History.Start(*SceneView, Document.SavedText);
  AddRecentScene(QString::fromStdString(Document.Path));
  ShowRecentScenes();
  UpdateCaption();
  return true;
}

void TVarIra::OpenFromCommandLine(const QStringList& arguments) {
  // The first argument is the program's own name.
  if (arguments.size() > 1) RunCommand([&] { OpenSceneFile(arguments[1].toStdString()); });
}

void TVarIra::OpenRecentScene(int index) {
  // This copy is read before the question: saving there can put another path at the front. With a,
  // b stored and c saved, index 1 would then mean a instead of b.
  const QStringList recent = RecentScenes();
  if (index >= recent.size() || !AskToSave()) return;
  OpenSceneFile(recent[index].toStdString());
}

void TVarIra::Neu1Click() {
  if (!AskToSave()) return;
  Document = tSceneDocument{};
  ReplaceScene(new tView(Image1->GetCanvas(), 0.0L, 0.0L, StartScale, Image1->Picture.Width(),
                         Image1->Picture.Height()));
  Document.SavedText = Document.Fingerprint(SceneView);
  History.Start(*SceneView, Document.SavedText);
}

void TVarIra::ffnen1Click() {
  if (!AskToSave()) return;
  if (const auto name = Dialogs().OpenFile(SceneFileFilter)) OpenSceneFile(*name);
}

void TVarIra::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TVarIra::dropEvent(QDropEvent* event) {
  const auto name = DroppedFile(event->mimeData());
  if (!name) return;
  // The drop is accepted before the question, so it counts as taken even when the user then
  // cancels.
  event->acceptProposedAction();
  RunCommand([this, name] {
    if (AskToSave()) OpenSceneFile(*name);
  });
}

void TVarIra::Speichern1Click() {
  if (Document.Path.empty()) SaveSceneAs();
  else SaveSceneTo(Document.Path);
}

void TVarIra::Speichernunter1Click() { SaveSceneAs(); }

// Needs an existing ZeichnenOpt and is meant for one call per form, as a further connect would run
// TakeDrawingOptions twice for each signal.
void TVarIra::ShareDrawingOptions() {
  if (Document.DrawingChosen) ZeichnenOpt->ShowSettings(Document.Drawing);
  connect(ZeichnenOpt, &TZeichnenOpt::SettingsChosen, this, &TVarIra::TakeDrawingOptions);
}

void TVarIra::TakeDrawingOptions(const tDrawingSettings& settings) {
  Document.Drawing = settings;
  Document.DrawingChosen = true;
  UpdateCaption();
}

#pragma once
// The main window "VarIra": the scene image, the menus with every command, and the routing of
// the image's mouse events to the scene view.
#include "anamorphosis/PixelFrame.h"
#include "app/RecentScenes.h"
#include "app/SceneDocument.h"
#include "core/SceneView.h"
#include "scene/SceneHistory.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <string>

class ImageWidget;
class tAnamorph;
class THilfe;
class TInfo;
class QMenu;
class QMenuBar;
class TPropertiesDialog;

class TVarIra : public QMainWindow {
  Q_OBJECT
public:
  explicit TVarIra(QWidget* parent = nullptr);
  ~TVarIra() override;

  // The properties form's edits and choice are followed in the preview while the user types.
  void FollowInPreview(TPropertiesDialog* form);

  // Size of the scene image at the start and at least; it grows with the window, the view keeping
  // its zoom and the scene point at its centre.
  static constexpr int ImageWidth = SceneImageWidth;
  static constexpr int ImageHeight = SceneImageHeight;

  ImageWidget* Image1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* MainPop = nullptr;

  // Menu commands.
  void Neu1Click();
  void ffnen1Click();
  void Speichern1Click();
  void Speichernunter1Click();
  void Ende1Click();
  void Anamorphose1Click();
  void ObjektClick();
  void Anamorphose2Click();
  void Eigenschaften1Click();
  void Zeichnen1Click();
  void NeuesBildladen1Click();
  void NeuesBildeinfgen1Click();
  void Vorschau1Click();
  // "Spielraum ...": the tolerance window over the current anamorphosis, computed first.
  void Spielraum1Click();
  void Rckgngig1Click();
  void Wiederherstellen1Click();
  void ZoomIn1Click();
  void Zoom1Click();
  void Alleszeigen1Click();
  void Anleitung1Click();
  void berVarIra1Click();

  // Window events: creation and close.
  void test();
  void quir();

  // Opens a scene file as "Öffnen ..." does, without asking about the current scene: the new scene
  // is built completely, then replaces the current one. A file that cannot be read or is no valid
  // scene gives the reader's message with the file named, and nothing changes. True when opened.
  bool OpenSceneFile(const std::string& path);
  // The program's arguments: "VarIra SZENE.json" opens the scene; further arguments are ignored.
  void OpenFromCommandLine(const QStringList& arguments);
  // Whether the scene differs from the one last saved, opened or started.
  bool SceneModified() const;
  // After every change of the scene: a new step of the history when the scene differs from its
  // current state, the caption from the document and the unsaved changes.
  void UpdateCaption();

  tSceneDocument Document;
  tSceneHistory History;    // "Rückgängig" and "Wiederherstellen"; "Neu" and "Öffnen" start anew
  THilfe* Hilfe = nullptr;  // "Hilfe → Anleitung", made when first shown
  TInfo* Info = nullptr;    // "Hilfe → Über VarIra", made when first shown
  QAction* UndoAction = nullptr;
  QAction* RedoAction = nullptr;
  QMenu* FileMenu = nullptr;
  QAction* RecentActions[MaxRecentScenes] = {};  // "Zuletzt1" ..., shown as far as there are scenes

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A scene file dropped on the window opens as "Öffnen ..." opens it, after the question about
  // unsaved changes.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // Closes the window as soon as no work runs and no message waits for its answer; until then it
  // stops each piece of work and each message that comes up.
  void CloseAfterWork();
  bool ClosePending = false;   // a close request waits for the work or a message to end
  bool AskingToClose = false;  // the question about unsaved changes of a close is open
  void BuildMenus();
  // The scene image takes the size of its widget, and the view with it; redraws.
  void FitImageToWidget();
  // Destroys the scene view, and first the setup dialog that watches it.
  void DestroyScene();
  // Closes every other visible window of the program: the forms, the output windows, menus.
  void CloseOtherWindows();
  // Adds a menu entry whose trigger runs handler as a guarded command.
  QAction* AddCommand(QWidget* menu, const char* name, const QString& caption, void (TVarIra::*handler)());
  QAction* AddCommand(QWidget* menu, const QString& name, const QString& caption,
                      const std::function<void()>& command);
  // The "Erzeugen" menu's commands of the object kinds (objects/ObjectKinds.h): each adds the
  // kind's menu object to the scene, selected.
  void AddCreateCommands(QMenu* menu);
  // Gives every entry of menu without a mnemonic the first letter of its caption that no other
  // entry uses, and the shortcut modifiers + that letter unless it has one.
  static void GiveKeys(QMenu* menu, const QString& modifiers);
  // Runs a command in the guard and shows the image afterwards, also when it failed.
  void RunCommand(const std::function<void()>& command);
  void RunMouse(const std::function<void()>& event);
  // The live preview (MainWindowPreview.cpp). With "Vorschau" open, a drag of an object of the
  // scene's anamorphosis shows at each move what the eye would see with the object at the pointer
  // (a copy of the scene, at the live sizes), and the release in full quality.
  // Moves that come faster than the updates give one update, for the newest place.
  void FollowDragInPreview(QPoint pos);
  void FollowDragNow(QPoint pos);
  QPoint DragPos;                  // the newest place of the drag
  bool DragUpdatePending = false;  // its update is on its way
  // The real scene's anamorphosis in full quality, when "Vorschau" is open.
  void ShowPreviewInFull();
  // Typing in a properties form shows, with "Vorschau" open, the form's values taken by its
  // object in a copy of the scene, at the live sizes; a burst of keys gives one update, made once
  // the keys are handled. Texts that are no valid values, or anything else that fails on the way,
  // leave the preview as it was, without a message. OK shows the scene in full quality, as
  // "Abbrechen" does once the preview showed typed values.
  void FormEdited(TPropertiesDialog* form);
  void FollowFormInPreview();
  void FormApplied(const TPropertiesDialog& form);
  void FormCancelled(const TPropertiesDialog& form);
  QPointer<TPropertiesDialog> EditedForm;            // whose typed values the next update shows
  bool FormUpdatePending = false;                    // that update is on its way
  const TPropertiesDialog* FormInPreview = nullptr;  // whose typed values the preview shows

  // The scene becomes the state's: its objects, names, drawing options, zoom and centre. The
  // selection stays where its object is in the state, else it is the state's.
  void RestoreState(const tSceneState& state);

  // The file menu's steps (MainWindowFile.cpp).
  void AddFileCommands(QMenu* menu);
  // When there are unsaved changes, asks whether to save them: false when the user cancels or the
  // save fails, so the scene must stay.
  bool AskToSave();
  // "Speichern unter ...": asks for the name; false when cancelled or failed.
  bool SaveSceneAs();
  bool SaveSceneTo(const std::string& path);
  // The new scene view takes the place of the old one, which is destroyed with its setup dialog;
  // the old drawing's options form, output and preview windows close.
  void ReplaceScene(tView* view);
  void ShowRecentScenes();
  void OpenRecentScene(int index);
  // The new drawing options form shows the scene's options, once a file or a drawing gave them,
  // and a drawing it makes gives them back to the scene.
  void ShareDrawingOptions();
  // Where the paper lies on the drawing whose tolerance "Spielraum" measures: the latest drawing
  // of the anamorphosis while its output window holds it, else the whole drawing the scene's
  // drawing settings make of it.
  tPixelFrame PrintedFrame(const tAnamorph& anamorph) const;
  // The drawing options just used become the scene's.
  void TakeDrawingOptions(const tDrawingSettings& settings);
};

// The refusal of "Zeichnen", "Neues Bild laden ..." and "Neues Bild einfügen" without an
// anamorphosis: "Keine Anamorphose vorhanden! Bitte erst eine erzeugen (...)."
extern const char* const NoAnamorphosisMessage;

// The main window and the one scene view of the program.
extern TVarIra* VarIra;
extern tView* SceneView;

#pragma once
// AnaOpt: the setup dialog of an anamorphosis. The user selects objects in the main window's view
// and picks them here as camera, mirror and paper, chooses a picture and the optical effect, and
// OK creates the anamorphosis, makes it the scene's current one and adds it to the scene. The
// chosen picture shows under its buttons with its size in pixels.
//
// The main window creates a fresh dialog for every "Erzeugen" -> "Anamorphose" and shows it
// without blocking. The dialog forgets a picked object the moment the scene deletes it, and it
// is destroyed when its window is closed (the variable AnaOpt is then cleared).
#include "anamorphosis/Anamorphosis.h"
#include "core/SceneView.h"

#include <QWidget>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TAnaOpt : public QWidget {
  Q_OBJECT
public:
  // Outer size 257 x 350 with a sizeable frame of 4 pixels and a tool caption of 16.
  static constexpr int ClientWidth = 249;
  static constexpr int ClientHeight = 326;
  // What the label of a role shows until an object is picked for it.
  static const char* const NothingPicked;

  explicit TAnaOpt(QWidget* owner = nullptr);
  ~TAnaOpt() override;

  // The scene the dialog picks from and adds to; it watches the scene's deletions from then on.
  void SetSceneRef(tView* view);

  QPushButton* Kamera = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Spiegel = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* Papier = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* InsPic = nullptr;
  QPushButton* LoadPic = nullptr;
  QLabel* PicLabel = nullptr;  // the chosen picture: "bild.png, 64 × 48 Pixel"
  QComboBox* AnaTyp = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* IoRVal = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  tView* SceneRef = nullptr;  // set with SetSceneRef
  std::string PicName;        // a file name, "Zwischenablage" or empty
  tRayObject* CameraSel = nullptr;
  tRayObject* MirrorSel = nullptr;
  tRayObject* PaperSel = nullptr;

  // The chosen entry of AnaTyp: -1 until one is chosen.
  int AnaTypIndex() const;

  void KameraClick();
  void SpiegelClick();
  void PapierClick();
  void InsPicClick();
  void LoadPicClick();
  // Takes the picture file as "Bild laden ..." takes a chosen one: read at once for its size, a
  // file that is no picture refused with the choice kept. A file dropped on the dialog comes here.
  void LoadPicture(const std::string& name);
  void AnaTypChange();
  void Button1Click();
  void Button2Click();
  // The window is being closed: the dialog destroys itself.
  void FormClose();

signals:
  // A click has run (successfully or not): the main window shows its image again.
  void SceneChanged();

protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  QPushButton* AddButton(const char* name, const QString& caption, int left, int top, int width,
                         void (TAnaOpt::*handler)());
  // Runs a handler in the guard and then lets the main window show its image.
  void Run(void (TAnaOpt::*handler)());
  // The role's label shows the selected object, and the role takes it; no selection: no change.
  // An object that cannot play the role is refused with a message.
  void Pick(QLabel* label, tRayObject*& role, AnaRole which);
  // The scene is about to free obj: forget it in every role.
  void Forget(const tRayObject& obj);
  // PicLabel names the chosen picture (a file's name without its folder, or "Zwischenablage")
  // and its size in pixels.
  void ShowPicture(const QString& name, const Bitmap& picture);

  tRemovalWatch SceneWatch;  // ends with the dialog, and is harmless should the scene go first
};

// "Bild einfügen" (and the main window's "Neues Bild einfügen") with no picture on the clipboard.
extern const char* const NoClipboardPictureMessage;  // "Die Zwischenablage enthält kein Bild."

// The current setup dialog, none until first used and again after its window was closed.
extern TAnaOpt* AnaOpt;

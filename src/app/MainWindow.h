#pragma once
// The main window "VarIra": the scene image, the menus with every command, and the routing of
// the image's mouse events to the scene view.
#include "core/SceneView.h"

#include <QMainWindow>

#include <functional>

class ImageWidget;
class QMenu;
class QMenuBar;

class TVarIra : public QMainWindow {
  Q_OBJECT
public:
  explicit TVarIra(QWidget* parent = nullptr);
  ~TVarIra() override;

  // Size of the scene image; the view keeps it for its whole life.
  static constexpr int ImageWidth = SceneImageWidth;
  static constexpr int ImageHeight = SceneImageHeight;

  ImageWidget* Image1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* MainPop = nullptr;

  // Menu commands.
  void Ende1Click();
  void Zylinder1Click();
  void Kegel1Click();
  void Kugel1Click();
  void Ellipsoid1Click();
  void Ebene1Click();
  void Kamera1Click();
  void Anamorphose1Click();
  void ObjektClick();
  void Anamorphose2Click();
  void Eigenschaften1Click();
  void Zeichnen1Click();
  void NeuesBildladen1Click();
  void NeuesBildeinfgen1Click();
  void Vorschau1Click();
  void ZoomIn1Click();
  void Zoom1Click();

  // Window events: creation and close.
  void test();
  void quir();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildMenus();
  // Destroys the scene view, and first the setup dialog that watches it.
  void DestroyScene();
  // Closes every other visible window of the program: the forms, the output windows, menus.
  void CloseOtherWindows();
  // Adds a menu entry whose trigger runs handler as a guarded command.
  QAction* AddCommand(QWidget* menu, const char* name, const QString& caption, void (TVarIra::*handler)());
  // Runs a command in the guard and shows the image afterwards, also when it failed.
  void RunCommand(const std::function<void()>& command);
  void RunMouse(const std::function<void()>& event);
};

// The main window and the one scene view of the program.
extern TVarIra* VarIra;
extern tView* SceneView;

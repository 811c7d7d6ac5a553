// "Erzeugen → Netz ..." and the mesh's properties form NetzOpt in the running main window.
#include "forms/MeshDialog.h"

#include "core/SceneView.h"
#include "objects/Mesh.h"
#include "support/MainWindowFixture.h"
#include "support/MeshFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the main window with a scripted file dialog and two model files on disk, so the mesh
// command and the form's "..." button can be tested without a user.
class NetzOptTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    // The process id keeps test programs running at the same time out of each other's directory.
    Dir = std::filesystem::temp_directory_path() / ("varira-netzopt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
    Pyramid = (Dir / "pyramid.obj").string();
    // Four side triangles and a square base that splits into two give 6 triangles; the last face
    // names vertex 1 twice, has no area and is counted as skipped. The temporary stream closes at
    // the end of the statement, so the file is complete before anything reads it.
    std::ofstream(Pyramid) << "v -2.5 -2.5 0\nv 2.5 -2.5 0\nv 2.5 2.5 0\nv -2.5 2.5 0\nv 0 0 5\n"
                              "f 1 2 5\nf 2 3 5\nf 3 4 5\nf 4 1 5\nf 4 3 2 1\nf 1 1 2\n";
    Ball = (Dir / "ball.obj").string();
    meshfix::WriteObj(meshfix::Ball(4, 8, 1), Ball);
    // Each call notes the filter it was given and uses up the first entry of Answers. With none
    // left it returns no value, which stands for a cancelled dialog.
    Dialogs().OpenFile = [this](const std::string& filter) -> std::optional<std::string> {
      Filters.push_back(filter);
      if (Answers.empty()) return std::nullopt;
      const std::string answer = Answers.front();
      Answers.erase(Answers.begin());
      return answer;
    };
  }
  void TearDown() override {
    // The window goes first, while the model files its meshes were read from still exist.
    FormFixture::TearDown();
    std::filesystem::remove_all(Dir);
  }

  // Walks the scene's linked list to its end and keeps the last mesh met, or null if the scene
  // holds none.
  tMesh* LastMesh() const {
    tMesh* found = nullptr;
    for (tRayObject* obj = SceneView->First; obj != nullptr; obj = obj->Next)
      if (auto* mesh = dynamic_cast<tMesh*>(obj)) found = mesh;
    return found;
  }

  std::filesystem::path Dir;
  std::string Pyramid, Ball;
  std::vector<std::string> Answers, Filters;
};

}  // namespace

// The command asks for a model file and puts the mesh at the origin; no answer makes nothing.
TEST_F(NetzOptTest, TheCommandAsksForAFileAndPlacesTheMeshAtTheOrigin) {
  // Answers is still empty here, so the dialog counts as cancelled.
  Trigger("Netz1");
  EXPECT_EQ(LastMesh(), nullptr);
  Answers = {Pyramid};
  Trigger("Netz1");
  const std::string models = "3D-Modelle (*.obj *.stl)|*.obj;*.stl";
  // Two entries: the cancelled call asked for a file as well.
  EXPECT_EQ(Filters, (std::vector<std::string>{models, models}));
  tMesh* mesh = LastMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->File(), Pyramid);
  EXPECT_EQ(mesh->TriangleCount(), 6u);
  EXPECT_EQ((long double)mesh->Center.x, 0.0L);
  EXPECT_EQ((long double)mesh->Scale, 1.0L);
  EXPECT_EQ(mesh->Normals, MeshSmooth);

  // A damaged file is refused with its message and adds nothing.
  const std::string bad = (Dir / "bad.stl").string();
  // The text breaks off after the first vertex of the first facet, on its fourth line, which is
  // where the message places the error.
  std::ofstream(bad) << "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n";
  Answers = {bad};
  Trigger("Netz1");
  EXPECT_EQ(LastMesh(), mesh);
  // A single message in the list also shows that the cancelled and the successful call before it
  // reported nothing.
  EXPECT_EQ(Messages,
            (std::vector<std::string>{"Das 3D-Modell „" + bad +
                                      "“ kann nicht gelesen werden: Zeile 4: die Datei endet mitten im "
                                      "Dreieck 1."}));
}

// The form shows the file, the placement, the normals and the mesh's size; OK takes a new file,
// placement and normals at once, "..." puts a chosen file into the file's field.
TEST_F(NetzOptTest, TheFormShowsAndTakesFilePlacementAndNormals) {
  Answers = {Pyramid};
  Trigger("Netz1");
  tMesh* mesh = LastMesh();
  ASSERT_NE(mesh, nullptr);
  mesh->EditProperties();
  ASSERT_TRUE(NetzOpt->isVisible());
  EXPECT_EQ(NetzOpt->DateiVal->text().toStdString(), Pyramid);
  EXPECT_EQ(NetzOpt->ScaleVal->text().toStdString(), "1");
  EXPECT_EQ(NetzOpt->Choice->currentText().toStdString(), "Glatt");
  // The corners run from -2.5 to 2.5 in x and y and from 0 to 5 in z, hence 5 in each direction.
  EXPECT_EQ(NetzOpt->Groesse->text().toStdString(), "6 Dreiecke (1 ohne Fläche übersprungen), 5 × 5 × 5 cm");

  Answers = {Ball};
  NetzOpt->Durchsuchen->click();
  EXPECT_EQ(NetzOpt->DateiVal->text().toStdString(), Ball);
  NetzOpt->XVal->setText("1,5");
  NetzOpt->ScaleVal->setText("2");
  NetzOpt->ZRotVal->setText("90");
  NetzOpt->Choice->setCurrentIndex(1);
  NetzOpt->OK->click();
  // The streamed text is evaluated only when the check fails, that is, when Messages has a front
  // to read.
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_FALSE(NetzOpt->isVisible());
  EXPECT_EQ(mesh->File(), Ball);
  // 48 triangles in place of the pyramid's 6: OK has loaded the new file's geometry and not just
  // its name.
  EXPECT_EQ(mesh->TriangleCount(), 48u);
  EXPECT_EQ((long double)mesh->Center.x, 1.5L);
  EXPECT_EQ((long double)mesh->Scale, 2.0L);
  EXPECT_EQ((long double)mesh->Rotation.z, 90.0L);
  EXPECT_EQ(mesh->Normals, MeshFlat);

  // A scale of 0 and a file that cannot be read change nothing.
  mesh->EditProperties();
  NetzOpt->ScaleVal->setText("0");
  NetzOpt->OK->click();
  // Filling the form again puts the stored scale of 2 back in place of the refused 0, so the next
  // OK can fail on the file alone.
  mesh->EditProperties();
  NetzOpt->DateiVal->setText(QString::fromStdString((Dir / "fehlt.obj").string()));
  NetzOpt->OK->click();
  EXPECT_EQ(Messages,
            (std::vector<std::string>{"Der Maßstab darf nicht 0 sein.",
                                      "Das 3D-Modell „" + (Dir / "fehlt.obj").string() +
                                          "“ kann nicht gelesen werden: die Datei gibt es nicht."}));
  // Both refusals leave the values of the last accepted OK, not those the mesh was created with.
  EXPECT_EQ(mesh->File(), Ball);
  EXPECT_EQ((long double)mesh->Scale, 2.0L);
}

// TVarIra's live preview: "Vorschau" follows a drag of an object and the typing in a properties
// form at the live sizes, on a copy of the scene, and shows the real scene in full quality once
// the drag or the form ends.
#include "anamorphosis/Anamorphosis.h"
#include "app/MainWindow.h"
#include "core/Progress.h"
#include "forms/ImageWidget.h"
#include "forms/PreviewWindow.h"
#include "forms/PropertiesDialog.h"
#include "platform/Guard.h"
#include "scene/LivePreview.h"

#include <QTimer>

#include <exception>
#include <memory>
#include <optional>

namespace {
// A live update runs without the progress window: it lets no events in, so every key and click
// that comes meanwhile waits in the queue, in its order, until the update has ended. (The window
// would take input for itself alone while it shows, and drop what goes to the form typed in.)
class tQuietProgress {
public:
  tQuietProgress() : Saved(Progress()) { Progress() = nullptr; }
  ~tQuietProgress() { Progress() = Saved; }
  tQuietProgress(const tQuietProgress&) = delete;
  tQuietProgress& operator=(const tQuietProgress&) = delete;

private:
  tProgress* Saved;
};
}  // namespace

void TVarIra::FollowDragInPreview(QPoint pos) {
  DragPos = pos;
  if (DragUpdatePending) return;
  // After the moves that wait now: a drag faster than the updates gives one for the newest place,
  // and a release that waits ends the drag before it.
  DragUpdatePending = true;
  QTimer::singleShot(0, this, [this] {
    DragUpdatePending = false;
    FollowDragNow(DragPos);
  });
}

void TVarIra::FollowDragNow(QPoint pos) {
  if (!Vorschau || !Vorschau->isVisible() || !SceneView || !SceneView->CurrentAna || !SceneView->Selected ||
      SceneView->Selected->DragState <= 0)
    return;
  const std::string text = Document.Fingerprint(SceneView);
  if (!tSceneDocument::Restorable(text)) return;
  RunMouse([&] {
    const std::unique_ptr<LoadedScene> copy = CopyOfScene(*SceneView, text);
    tViewOpt& opt = copy->View->Opt;  // as the window's view, drawing on the copy's own image
    opt.Width = SceneView->Opt.Width;
    opt.Height = SceneView->Opt.Height;
    tRayObject* dragged = nullptr;
    for (tRayObject* obj = copy->View->First; obj; obj = obj->Next)
      if (obj->Id == SceneView->Selected->Id) dragged = obj;
    auto* ana = dynamic_cast<tAnamorph*>(copy->View->CurrentAna);
    if (!dragged || !ana || !ana->Uses(dragged->Id)) return;
    dragged->ViewOpt = &opt;
    dragged->DragState = SceneView->Selected->DragState;
    dragged->Drag(pos.x(), pos.y(), DragRelease);
    const tQuietProgress quiet;
    Vorschau->ShowLive(LiveView(*ana, (long double)Document.Drawing.Dpi, LiveSizes));
  });
}

void TVarIra::ShowPreviewInFull() {
  FormInPreview = nullptr;  // the preview shows the real scene from here on
  auto* ana = SceneView ? dynamic_cast<tAnamorph*>(SceneView->CurrentAna) : nullptr;
  if (!Vorschau || !Vorschau->isVisible() || !ana) return;
  RunCommand([&] {
    tLiveView view;
    Doing("Beim Berechnen der Vorschau",
          [&] { view = LiveView(*ana, (long double)Document.Drawing.Dpi, FullSizes); });
    Vorschau->ShowLive(view);
  });
}

void TVarIra::FollowInPreview(TPropertiesDialog* form) {
  connect(form, &TPropertiesDialog::Edited, this, [this, form] { FormEdited(form); });
  connect(form, &TPropertiesDialog::Applied, this, [this, form] { FormApplied(*form); });
  connect(form, &TPropertiesDialog::Cancelled, this, [this, form] { FormCancelled(*form); });
}

void TVarIra::FormEdited(TPropertiesDialog* form) {
  EditedForm = form;
  if (FormUpdatePending) return;
  // After the keys that wait now: the update reads the texts as they are then.
  FormUpdatePending = true;
  QTimer::singleShot(0, this, [this] {
    FormUpdatePending = false;
    FollowFormInPreview();
  });
}

void TVarIra::FollowFormInPreview() {
  const TPropertiesDialog* form = EditedForm;
  const auto* real = SceneView ? dynamic_cast<const tAnamorph*>(SceneView->CurrentAna) : nullptr;
  if (!form || !form->IsOpen() || !Vorschau || !Vorschau->isVisible() || !real ||
      !real->Uses(form->BoundId()))
    return;
  const std::string text = Document.Fingerprint(SceneView);
  if (!tSceneDocument::Restorable(text)) return;
  std::optional<tLiveView> view;
  try {
    const tQuietProgress quiet;
    const std::unique_ptr<LoadedScene> copy = CopyOfScene(*SceneView, text);
    auto* ana = dynamic_cast<tAnamorph*>(copy->View->CurrentAna);
    for (tRayObject* obj = copy->View->First; obj && ana; obj = obj->Next)
      if (obj->Id == form->BoundId()) {
        obj->PreviewProperties(form->Texts(), form->CurrentChoice());
        view = LiveView(*ana, (long double)Document.Drawing.Dpi, LiveSizes);
      }
  } catch (const std::exception&) {
    return;  // half-typed values are no fault: OK reports them
  }
  if (!view) return;
  Vorschau->ShowLive(*view);  // which raises it ...
  EditedForm->raise();        // ... but the form being typed in stays in front
  FormInPreview = form;
}

void TVarIra::FormApplied(const TPropertiesDialog& form) {
  if (form.IsOpen()) return;  // refused: the form stays, and the preview with its values
  const auto* ana = SceneView ? dynamic_cast<const tAnamorph*>(SceneView->CurrentAna) : nullptr;
  if (FormInPreview == &form || (ana && ana->Uses(form.BoundId()))) ShowPreviewInFull();
}

void TVarIra::FormCancelled(const TPropertiesDialog& form) {
  if (FormInPreview == &form) ShowPreviewInFull();
}

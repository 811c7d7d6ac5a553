/*
 * Keeps the paths of recent scenes in the user's settings, newest first and each path once, cut to
 * MaxRecentScenes on reading as well as on writing.
 */
#include "app/RecentScenes.h"

#include <QSettings>

namespace {
constexpr const char* Key = "ZuletztGeoeffnet";
}  // namespace

QStringList RecentScenes() {
  QStringList list = QSettings("VarIra", "VarIra").value(Key).toStringList();
  while (list.size() > MaxRecentScenes) list.removeLast();
  return list;
}

void AddRecentScene(const QString& path) {
  QStringList list = RecentScenes();
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > MaxRecentScenes) list.removeLast();
  QSettings("VarIra", "VarIra").setValue(Key, list);
}

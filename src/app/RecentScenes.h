#pragma once
// The last scenes opened or saved, newest first, kept in the user's settings between runs.
#include <QStringList>

constexpr int MaxRecentScenes = 5;

QStringList RecentScenes();
// Puts path first (once) and keeps the newest MaxRecentScenes.
void AddRecentScene(const QString& path);

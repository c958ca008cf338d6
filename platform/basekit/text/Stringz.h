#pragma once
// The localized string tables ("stringz") of the current language. Least form: no table
// format is read yet; loading only marks the tables present, so lookups that need them can
// tell an unloaded state from an empty one.

// Loads the tables; a second call keeps them. Answers true (no table can fail to load yet).
bool LoadStringz();
// Drops the tables; nothing when none are loaded.
void RemoveStringz();
// Whether LoadStringz ran since the last RemoveStringz.
bool AreStringzLoaded();

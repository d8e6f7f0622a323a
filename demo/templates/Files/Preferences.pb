; Keeps settings in a preference file.

file$ = GetTemporaryDirectory() + "demo.prefs"

If CreatePreferences(file$)
  PreferenceGroup("Window")
  WritePreferenceLong("Width", 640)
  WritePreferenceLong("Height", 480)
  PreferenceGroup("User")
  WritePreferenceString("Name", "Quillbox")
  ClosePreferences()
EndIf

If OpenPreferences(file$)
  PreferenceGroup("Window")
  Debug "Width: " + Str(ReadPreferenceLong("Width", 800))
  PreferenceGroup("User")
  Debug "Name: " + ReadPreferenceString("Name", "?")
  ClosePreferences()
EndIf

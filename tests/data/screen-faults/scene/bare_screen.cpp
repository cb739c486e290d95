// A file that compares a screen with a bare number: the named-screens check must refuse it.
bool IsMap(int screen) { return screen == 5; }

// Lies in no layer: a check rooted here has nothing to check.
int main() { return 0; }

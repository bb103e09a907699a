// Returns at once: built linked as the launcher is, its time from the exec
// to the exit is what loading the launcher's libraries costs before main;
// built plain, it is the floor of any program's start.
int main() { return 0; }

/* The peer of bench/cold_start.sh: the least an SDL2 + OpenGL ES 3 program does to
 * show a frame. Opens a 720x1280 window, makes an ES 3.0 context, clears once,
 * presents, reads one pixel back (so the frame really reached the surface), says so on
 * stdout and exits.
 * Built by the script with the system C compiler: cc bare_window.c -lSDL2 -lGLESv2 */
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <stdio.h>

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetSwapInterval(0);
    glClearColor(0.19f, 0.3f, 0.47f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    printf("first frame presented gl=%s\n", (const char*)glGetString(GL_VERSION));
    fflush(stdout); /* the timing script reads this line as it comes */
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

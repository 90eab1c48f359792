// Where the browser draws WebGL in software (no GPU, or one it will not use),
// the game's own software renderer is the quicker one: the whole frame goes to
// the page at once instead of every picture through an emulated GPU.
Module.preRun = [].concat(Module.preRun || [], function () {
  var gl = document.createElement('canvas').getContext('webgl');
  var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
  var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : '';
  if (!gl || /SwiftShader|llvmpipe|softpipe|software/i.test(name)) ENV.SDL_RENDER_DRIVER = 'software';
});

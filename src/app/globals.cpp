// The program-wide record, sample, surfaces and the 42 global dialog
// components. The components are constructed here, in this order, before main
// runs, and destroyed in reverse order after it returns; the surfaces are made
// later by init_gui, so every bitmap view starts without one.
#include "app.h"

// The record every menu works on: New resets it, Open replaces it whole only after a load into a
// copy succeeds, Undo and Redo write history states into it, and each render reads it.
s_wave_parameter wparam;
// Non-null only while the generated-sample window is open: Generate fills it, and Close or any
// other way out of the pop-up destroys it once and sets it back to null.
SAMPLE *mainsample = nullptr;

// Null until init_gui makes the surfaces; each graph drawing function returns at once while its
// surface is still null.
BITMAP *bbmp_waveform = nullptr;
BITMAP *bbmp_envelope = nullptr;
BITMAP *bbmp_pitch = nullptr;
BITMAP *bbmp_generate = nullptr;
BITMAP *bbmp_waveforminfo = nullptr;
BITMAP *bbmp_envelopeinfo = nullptr;
BITMAP *bbmp_pitchinfo = nullptr;
BITMAP *bbmp_generalinfo = nullptr;

hidden_list_object ghls_winwav_basewave(flst_wavebase, 12);
hidden_list_object ghls_winwav_function(flst_wavefunction, 12);
hidden_list_object ghls_winwav_filter(flst_wavefilter, 12);
hidden_list_object ghls_winwav_deformspeed(flst_deformspeed, 6);
hidden_list_object ghls_winwav_deformtype(flst_deformtype, 3);
hidden_list_object ghls_winwav_wavecuttype(flst_envpitvarvartype, 6);
hidden_list_object ghls_winwav_ampvartype(flst_ampvartype, 5);
hidden_list_object ghls_winwav_frevartype(flst_frevartype, 3);
hidden_list_object ghls_winwav_zlinetype(flst_zlinetype, 3);
edittext_object getx_winwav_deformlevel("0", 3);
edittext_object getx_winwav_wcutfreq("0", 5);
edittext_object getx_winwav_wcutlength("0", 4);
edittext_object getx_winwav_ampvarprop("0", 3);
edittext_object getx_winwav_frevarprop("0", 3);
edittext_object getx_winwav_zlinelevel("0", 3);
bitmap_object gbmp_winwav_waveform;
checkbox_object gchk_winwav_ampvarzline("Zeroline Busting");
bitmap_object gbmp_main_waveform;
bitmap_object gbmp_main_envelope;
bitmap_object gbmp_main_pitch;
bitmap_object gbmp_main_waveforminfo;
bitmap_object gbmp_main_envelopeinfo;
bitmap_object gbmp_main_pitchinfo;
bitmap_object gbmp_main_generalinfo;
// Its position is the volume that play_sample gets for the generated sample, for
// play_current_sound and for the parameter previews.
slider_object gsld_main_volume(128, 255);
winbutton_object gbtn_exit("Exit", 0, true);
bitmap_object gbmp_winenv_envelope;
edittext_object getx_winenv_varfreq("0", 3);
edittext_object getx_winenv_varprop("0", 3);
hidden_list_object ghls_winenv_vartype(flst_envpitvartype, 4);
hidden_list_object ghls_winenv_varvartype(flst_envpitvarvartype, 6);
hidden_list_object ghls_winenv_pointformtype(flst_envpitpointformtype, 5);
bitmap_object gbmp_winpit_pitch;
edittext_object getx_winpit_freq("0", 3);
edittext_object getx_winpit_prop("0", 3);
hidden_list_object ghls_winpit_vartype(flst_envpitvartype, 4);
hidden_list_object ghls_winpit_varvartype(flst_envpitvarvartype, 6);
hidden_list_object ghls_winpit_pointformtype(flst_envpitpointformtype, 5);
hidden_list_object ghls_winset_bitrate(flst_settingbitrate, 2);
hidden_list_object ghls_winset_samfreq(flst_settingfrequency, 3);
edittext_object getx_winset_length("1", 4);
// Takes bbmp_generate as its bitmap only when show_generated_sample builds the pop-up; Generate
// has already drawn into that surface by then.
bitmap_object gbmp_wingen_generate;

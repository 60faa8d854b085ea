#pragma once
// Reserved for game-wide constants; holds nothing yet.

class GeneralDefine {};

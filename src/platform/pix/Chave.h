#pragma once
// PIX keys and the receiver's state code.
#include <string>
#include <string_view>

namespace pix {

enum TACBrPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// The kind of key the text is; tchNenhuma when it is none.
TACBrPIXTipoChave DetectarTipoChave(std::string_view chave);

// An empty text when the state code is one of Brazil's, else the message.
std::string ValidarUF(std::string_view uf);

}  // namespace pix

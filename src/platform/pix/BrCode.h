#pragma once
// BR Code payloads of the PIX arrangement (EMV QR Code, merchant presented):
// the static form with the receiver's key and the dynamic form with the
// address of a payload location, both closed by field 63 with the CRC16.
// Name and city are cut to 25 and 15 characters; a key over 77 characters, a
// static payload's txid over 25, an amount over 13 characters or any field
// over 99 raise. A dynamic payload carries "***" as its txid (field 62-05):
// the charge's own txid is read by the payer's bank at the location.
#include <string>
#include <string_view>

namespace pix {

// CRC16-CCITT (polynomial 0x1021, start 0xFFFF) as four upper-case hex digits.
std::string CRC16(std::string_view dados);

// An amount as the BR Code and the PIX API write it: two decimals, point,
// whatever the C locale's decimal separator.
std::string ValorPix(double v);

// One field: id, two-digit length, value. A value longer than 99
// characters raises: the length must keep two digits.
inline constexpr size_t kTamanhoMaximoCampo = 99;
std::string CampoEMV(std::string_view id, std::string_view valor);

// The receiver's texts as a payload takes them: trimmed, accents folded,
// anything outside printable ASCII blanked, cut to Tamanho characters.
std::string TextoRecebedor(std::string_view texto, size_t Tamanho);

struct TBRCodeEstatico {
    std::string NomeRecebedor, CidadeRecebedor, CEPRecebedor;
    std::string ChavePix;
    double Valor = 0;  // not printed when zero
    std::string infoAdicional;  // cut to what field 26 leaves beside the key
    std::string TxId;           // "***" when empty; at most 25 characters
    int CodCategoriaComerciante = 0;
    std::string AsString() const;
};

struct TBRCodeDinamico {
    std::string NomeRecebedor, CidadeRecebedor, CEPRecebedor;
    std::string URL;  // the location, without scheme
    double Valor = 0;
    int CodCategoriaComerciante = 0;
    std::string AsString() const;
};

}  // namespace pix

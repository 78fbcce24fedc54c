#include "pix/BrCode.h"

#include <cmath>
#include <cstdio>

#include "rtl/Strings.h"

namespace pix {

std::string CRC16(std::string_view dados) {
    unsigned crc = 0xFFFF;
    for (unsigned char c : dados) {
        crc ^= unsigned(c) << 8;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    char buf[5];
    std::snprintf(buf, sizeof buf, "%04X", crc);
    return buf;
}

std::string CampoEMV(std::string_view id, std::string_view valor) {
    char len[8];
    std::snprintf(len, sizeof len, "%02zu", valor.size());
    return std::string(id) + len + std::string(valor);
}

namespace {

char32_t SemAcento(char32_t c) {
    static constexpr std::u32string_view de = U"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
    static constexpr std::u32string_view para = U"AAAAAACEEEEIIIINOOOOOUUUUYaaaaaaceeeeiiiinooooouuuuyy";
    if (auto p = de.find(c); p != std::u32string_view::npos) return para[p];
    return c;
}

std::string Fechar(std::string payload) {
    payload += "6304";
    return payload + CRC16(payload);
}

std::string Comum(const std::string& nome, const std::string& cidade, const std::string& cep, int mcc, double valor,
                  const std::string& txid) {
    char cat[8];
    std::snprintf(cat, sizeof cat, "%04d", mcc);
    std::string s = CampoEMV("52", cat) + CampoEMV("53", "986");
    if (valor > 0) s += CampoEMV("54", ValorPix(valor));
    s += CampoEMV("58", "BR") + CampoEMV("59", nome) + CampoEMV("60", cidade);
    if (!cep.empty()) s += CampoEMV("61", cep);
    return s + CampoEMV("62", CampoEMV("05", txid.empty() ? "***" : txid));
}

}  // namespace

std::string ValorPix(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", std::round(v * 100) / 100);
    return buf;
}

std::string TextoRecebedor(std::string_view texto, size_t Tamanho) {
    std::u32string s = rtl::ToU32(rtl::Trim(texto));
    std::string out;
    for (char32_t c : s) {
        c = SemAcento(c);
        out += (c >= 0x20 && c <= 0x7E) ? char(c) : ' ';
    }
    return out.substr(0, Tamanho);
}

std::string TBRCodeEstatico::AsString() const {
    std::string conta = CampoEMV("00", "br.gov.bcb.pix") + CampoEMV("01", ChavePix);
    if (!infoAdicional.empty()) conta += CampoEMV("02", infoAdicional);
    return Fechar(CampoEMV("00", "01") + CampoEMV("26", conta) +
                  Comum(NomeRecebedor, CidadeRecebedor, CEPRecebedor, CodCategoriaComerciante, Valor, TxId));
}

std::string TBRCodeDinamico::AsString() const {
    // Point of initiation 12: the payload serves one payment.
    std::string conta = CampoEMV("00", "br.gov.bcb.pix") + CampoEMV("25", URL);
    return Fechar(CampoEMV("00", "01") + CampoEMV("01", "12") + CampoEMV("26", conta) +
                  Comum(NomeRecebedor, CidadeRecebedor, CEPRecebedor, CodCategoriaComerciante, Valor, TxId));
}

}  // namespace pix

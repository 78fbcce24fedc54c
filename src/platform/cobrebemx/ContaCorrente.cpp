/*
 * Fills an in-memory account object with collection documents and turns each into a plain text
 * page for the printer. CreateOleObject hands the object to the caller and remembers it weakly;
 * the caller then sets the fields, adds documents and calls ImprimeBoletosSemPreview. That method
 * rebuilds the page list and passes it to the spooler set through SetSpooler, or to SpoolPadrao
 * when none is set. The spooler and the last-object reference are shared by the whole process.
 */
#include "cobrebemx/ContaCorrente.h"

#include <fstream>

#include "misc/Spool.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace cobrebemx {

namespace {

// A weak reference, so remembering the object does not keep it alive: once its users let go,
// UltimoObjetoCriado returns an empty pointer.
std::weak_ptr<TContaCorrente>& Ultimo() {
    static std::weak_ptr<TContaCorrente> ultimo;
    return ultimo;
}

TSpooler& Spooler() {
    static TSpooler spooler;
    return spooler;
}

void SpoolPadrao(const std::vector<std::string>& paginas) {
    misc::SpoolTempFile("", 1, true, [&](const std::string& arquivo) {
        std::ofstream out(arquivo, std::ios::binary);
        for (size_t i = 0; i < paginas.size(); ++i) {
            // The form feed goes between pages, not after the last: two pages give one, a single
            // page none.
            if (i) out << '\f';
            out << rtl::ToAnsi(paginas[i]);
        }
        // The slips are small enough to sit in the buffer until the close:
        // only then does a full disk show, and a cut slip must not print.
        out.close();
        if (!out) throw rtl::EInOutError("Falha ao escrever no arquivo de impressão " + arquivo);
    });
}

std::string Valor(double v) { return rtl::FormatFloat("#,##0.00", v); }

}  // namespace

int TContaCorrente::MascaraNossoNumero() const {
    // An end of "1234567890" gives 10; "1234" or a blank one gives 8.
    int largura = int(rtl::Trim(FimNossoNumero).size());
    return largura < 8 ? 8 : largura;
}

void TContaCorrente::ImprimeBoletosSemPreview() {
    paginas_.clear();
    // With no documents the loop adds nothing, yet the spooler is still called, with an empty
    // list.
    for (int i = 0; i < DocumentosCobranca.Count(); ++i) {
        const TDocumentoCobranca& d = DocumentosCobranca[i];
        std::string p;
        p += "Cedente: " + CodigoCedente + "  Agência/Conta: " + CodigoAgencia + " / " + NumeroContaCorrente + "\n";
        // The CNPJ wins when both numbers are filled in.
        p += "Sacado: " + d.NomeSacado + "  " + (d.CNPJSacado.empty() ? d.CPFSacado : d.CNPJSacado) + "\n";
        p += d.EnderecoSacado + " - " + d.BairroSacado + " - " + d.CidadeSacado + "/" + d.EstadoSacado + " " +
             d.CepSacado + "\n";
        p += "Documento: " + d.NumeroDocumento + "  Emissão: " + d.DataDocumento + "  Vencimento: " +
             d.DataVencimento + "\n";
        p += "Nosso número: " + d.NossoNumero + "  Valor: " + Valor(d.ValorDocumento) + "\n";
        if (!d.PadroesBoleto.InstrucoesCaixa.empty()) p += d.PadroesBoleto.InstrucoesCaixa + "\n";
        paginas_.push_back(std::move(p));
    }
    if (Spooler())
        Spooler()(paginas_);
    else
        SpoolPadrao(paginas_);
}

std::shared_ptr<TContaCorrente> CreateOleObject(std::string_view ProgId) {
    if (rtl::UpperCase(std::string(ProgId)) != "COBREBEMX.CONTACORRENTE")
        throw EOleSysError("Classe não registrada: " + std::string(ProgId));
    auto obj = std::make_shared<TContaCorrente>();
    Ultimo() = obj;
    return obj;
}

std::shared_ptr<TContaCorrente> UltimoObjetoCriado() { return Ultimo().lock(); }

void SetSpooler(TSpooler spooler) { Spooler() = std::move(spooler); }

}  // namespace cobrebemx

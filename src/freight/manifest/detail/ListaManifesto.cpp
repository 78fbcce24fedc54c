#include "freight/manifest/detail/ListaManifesto.h"

#include "db/DataSet.h"
#include "db/Fields.h"
#include "foundation/U_Geral.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace freight_detail {

namespace {

const rdprint::TFonte k17{rdprint::comp17};
const rdprint::TFonte k12{rdprint::comp12};

std::string Campo(db::TDataSet& ds, const char* nome) { return ds.FieldByName(nome).AsString(); }

// Day, "DE", month name, "DE", year at the given columns of a line.
void Data(rdprint::TRDprint& rd, int linha, int dia, int mes, int ano) {
    const rtl::TDateTime hoje = rtl::Date();
    rd.ImpF(linha, dia, rtl::FormatDateTime("dd", hoje), k17);
    rd.ImpF(linha, dia + 3, "DE", k17);
    rd.ImpF(linha, mes, rtl::AnsiUpperCase(U_Geral::MesExtenso(uint8_t(rtl::StrToInt(rtl::FormatDateTime("m", hoje))))), k17);
    rd.ImpF(linha, ano - 3, "DE", k17);
    rd.ImpF(linha, ano, rtl::FormatDateTime("yyyy", hoje), k17);
}

void Cabecalho(rdprint::TRDprint& rd, db::TDataSet& ds) {
    rd.ImpF(0, 1, " ", k17);
    rd.ImpF(1, 1, " ", k12);
    rd.ImpF(3, 60, "PLACA:", k17);
    rd.ImpF(3, 68, Campo(ds, "PLACA"), k17);
    rd.ImpF(4, 123, Campo(ds, "CIDADE_EMPRESA"), k17);
    rd.ImpF(4, 151, rtl::FormatFloat("000000", ds.FieldByName("NUMERO_MANIFESTO").AsFloat()), k12);
    Data(rd, 5, 122, 128, 144);
}

void Rodape(rdprint::TRDprint& rd, const std::string& observacao, const std::string& cidade) {
    rd.ImpF(45, 2, observacao, k17);
    rd.ImpF(45, 114, cidade, k17);
    rd.ImpF(45, 131, " / ", k17);
    Data(rd, 45, 134, 140, 153);
}

}  // namespace

void ImprimeListaManifesto(rdprint::TRDprint& rd, db::TDataSet& itens, const std::string& cidadeEmpresa) {
    itens.First();
    if (itens.Eof()) return;
    int linha = 9;
    bool cabecalho = true;
    std::string observacao;
    while (!itens.Eof()) {
        if (cabecalho) {
            Cabecalho(rd, itens);
            linha = 9;
            cabecalho = false;
        }
        observacao = Campo(itens, "OBSERVACAO");
        rd.ImpF(linha, 2, Campo(itens, "NUMERO_CTRC"), k17);
        rd.ImpF(linha, 17, Campo(itens, "SERIE_CONHECIMENTO"), k17);
        rd.ImpF(linha, 25, Campo(itens, "NOTA_SAIDA"), k17);
        rd.ImpF(linha, 39, Campo(itens, "SERIE_NOTA"), k17);
        rd.ImpD(linha, 58, rtl::FormatFloat("0.00", itens.FieldByName("VALOR_TOTAL").AsFloat()), k17);
        rd.ImpF(linha, 65, Campo(itens, "EMPRESA"), k17);
        rd.ImpF(linha, 115, Campo(itens, "CLIENTE"), k17);
        ++linha;
        if (linha > 41) {
            Rodape(rd, observacao, cidadeEmpresa);
            rd.Novapagina();
            cabecalho = true;
        }
        itens.Next();
    }
    Rodape(rd, observacao, cidadeEmpresa);
}

}  // namespace freight_detail

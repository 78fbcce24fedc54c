#include "printlayouts/outbound/U_ImpressaoNotaSaidaAvulsaServicoKelmor.h"

#include <memory>

#include "boundary/U_TelasHost.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/outbound/ImpressaoNotaSaida.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace U_ImpressaoNotaSaidaAvulsaServicoKelmor {

using namespace ImpressaoComum;

namespace {

const char* const kMascara = "###,###,##0.00";
// The observations from column 2, folded; each line break moves the line.
const ImpressaoNotaSaida::Observacoes& Observacoes() {
    static const ImpressaoNotaSaida::Observacoes o = [] {
        ImpressaoNotaSaida::Observacoes r;
        r.Coluna = 2;
        return r;
    }();
    return o;
}

std::string AD(const std::string& t, int largura) { return U_Geral::AlinhaDireita(t, largura); }

// The heading of every page of a note.
const Tabela& Cabecalho() {
    static const Tabela t{
        {13, 2, Padrao, AE(Campo("DESCRICAO_NATUREZA_OPERACAO"), 30)},
        {13, 42, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {13, 60, Padrao,
         [](const Registro& r) { return rtl::FormatDateTime("dd/mm/yyyy", r.Dados->FieldByName("DATA_EMISSAO").AsDateTime()); }},
        {13, 140, Comp17, Campo("NOTA_SAIDA")},
        {16, 13, Padrao, Campo("NOME_CLIENTE")},
        {17, 13, Padrao, Campo("ENDERECO_CLIENTE")},
        {17, 100, Padrao, Campo("CIDADE_CLIENTE")},
        {17, 150, Padrao, Campo("UF_CLIENTE")},
        {18, 13, Padrao, CGC("CNPJ_CLIENTE", "TIPO_PESSOA")},
        {18, 75, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    return t;
}

struct Pagina {
    rdprint::TRDprint& rd;
    db::TQuery& notas;
    int L = 0;
    bool P = false;  // the note's heading printed: a full page turns

    // Items take lines 22 to 45: from line 46 the page turns and the
    // heading prints again.
    void ImprimeCabecalho() {
        if (L < 46) return;
        if (!notas.Eof() && P) rd.Novapagina();
        Imprime(rd, Cabecalho(), Registro{&notas});
        L = 22;
    }

    void Itens(db::TQuery& itens) {
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const std::string d =
                U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(itens.FieldByName("DESCRICAO").AsString()));
            Escreve(rd, L, 1, AD(itens.FieldByName("CODIGO_PRODUTO").AsString(), 7));
            const double quantidade = itens.FieldByName("QUANTIDADE").AsFloat();
            if (quantidade != 0) Escreve(rd, L, 20, AD(Mascara("00#.###", quantidade), 7));
            Escreve(rd, L, 31, U_Geral::AlinhaEsquerda(rtl::Copy(d, 1, 84), 84));
            for (int k = 1; k <= 3 && rtl::Length(d) > 84 * k; ++k) {
                ++L;
                ImprimeCabecalho();
                Escreve(rd, L, 31, rtl::Copy(d, 84 * k + 1, 84));
            }
            Escreve(rd, L, 124, AD(Mascara(kMascara, itens.FieldByName("VALOR_UNITARIO").AsFloat()), 10));
            Escreve(rd, L, 150, AD(Mascara(kMascara, itens.FieldByName("VALOR_TOTAL").AsFloat()), 10));
            ++L;
            ImprimeCabecalho();
        }
    }
};

// The note's electronic document stands authorised again ("A").
void LiberaDocumento(double nota) {
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {" UPDATE korva_nfe.nota_fiscal t",
                                                      "    SET t.situacao = 'A' ",
                                                      "  WHERE t.id_nota_fiscal in (  SELECT s.id_nota_fiscal ",
                                                      "                                 FROM korva_mat.nota_saida s  ",
                                                      "                                WHERE s.sequencial_nota_saida = :sequencial_nota_saida ) "}));
    q->ParamByName("sequencial_nota_saida").SetAsFloat(nota);
    q->ExecSQL();
}

}  // namespace

void ImpressaoNotaSaidaAvulsaServicoKelmor(rtl::TComponent* Tela, rdprint::TRDprint* Impressora) {
    auto* tela = dynamic_cast<TF_Nota_Avulsa*>(Tela);
    if (!tela) throw rtl::Exception("A impressão de notas avulsas de serviço precisa da tela de notas avulsas.");
    TF_Nota_Avulsa& t = *tela;
    if (!t.Q_NotaSaida || !t.Q_Itens || !t.Q_Tributacao)
        throw rtl::Exception("A tela de notas avulsas não entregou as notas, os itens e a tributação.");
    rdprint::TRDprint& rd = *Impressora;
    ImpressaoNotaSaida::ConfiguraPagina(rd, {64, 165, rdprint::Oito, rdprint::S20cpp, true});
    rd.Abrir();
    // The caller's component answers a cancelled set-up its own way.
    rd.Setup();
    try {
        db::TQuery& notas = *t.Q_NotaSaida;
        notas.Close();
        notas.Open();
        notas.First();
        Pagina pg{rd, notas};
        while (!notas.Eof()) {
            const double seq = notas.FieldByName("sequencial_nota_saida").AsFloat();
            pg.L = 55;
            pg.ImprimeCabecalho();
            pg.P = true;
            db::TQuery& itens = *t.Q_Itens;
            itens.Close();
            itens.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(seq);
            itens.Open();
            pg.L = 22;
            pg.Itens(itens);
            itens.Close();
            if (pg.L < 47) pg.L = 47;
            const db::TField& obs = notas.FieldByName("OBSERVACOES_CORPO");
            if (!obs.IsNull())
                for (int k = 0; k < 3; ++k) {
                    const std::string parte = rtl::Copy(obs.AsString(), 1 + 140 * k, 140);
                    if (!parte.empty()) ImpressaoNotaSaida::ImprimeObservacaoLinhas(rd, pg.L, parte, Observacoes());
                }
            if (pg.L < 54) pg.L = 54;
            db::TQuery& trib = *t.Q_Tributacao;
            trib.Close();
            trib.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(seq);
            trib.Open();
            Escreve(rd, pg.L, 30, AD(Mascara(kMascara, trib.FieldByName("BASE_CALCULO").AsFloat()), 7));
            Escreve(rd, pg.L, 48, AD(Mascara("00#.###", trib.FieldByName("ALIQUOTA").AsFloat()), 7));
            Escreve(rd, pg.L, 79, AD(Mascara(kMascara, trib.FieldByName("IMPOSTO_DEBITADO").AsFloat()), 10));
            trib.Close();
            Escreve(rd, pg.L, 150, AD(Mascara(kMascara, notas.FieldByName("VALOR_TOTAL").AsFloat()), 10));
            LiberaDocumento(seq);
            // The note is done: a failure on a later one leaves it to print.
            rd.MarcaConcluido();
            notas.Next();
            if (!notas.Eof()) rd.Novapagina();
            pg.P = false;
        }
        notas.Close();
        rd.Fechar();
    } catch (...) {
        ImpressaoNotaSaida::FechaAposFalha(rd);
        throw;
    }
}

}  // namespace U_ImpressaoNotaSaidaAvulsaServicoKelmor

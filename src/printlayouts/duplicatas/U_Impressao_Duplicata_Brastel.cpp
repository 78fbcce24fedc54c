#include "printlayouts/duplicatas/U_Impressao_Duplicata_Brastel.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "printlayouts/duplicatas/ImpressaoDuplicata.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Duplicata_Brastel {

namespace {

// The index's value on the note's issue date; a title without an index
// keeps its value (1), where the stored routine would give none.
double ValorIndice(double titulo) {
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(
        nullptr, {"SELECT korva_fin.valor_indice( t.codigo_indice, n.data_emissao) valor_indice,",
                  "       t.sequencial_titulo_receber",
                  "  FROM KORVA_FIN.TITULO_RECEBER t, KORVA_MAT.NOTA_SAIDA n, KORVA_VEN.PEDIDO p,",
                  "       KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER r, KORVA_FIN.INDICE i",
                  " WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber",
                  "   AND p.sequencial_pedido = r.sequencial_pedido",
                  "   AND n.sequencial_pedido = p.sequencial_pedido",
                  "   AND t.codigo_indice = i.codigo_indice",
                  "AND t.sequencial_titulo_receber = :p_sequencial_titulo_receber"}));
    q->ParamByName("p_sequencial_titulo_receber").SetAsFloat(titulo);
    q->Open();
    if (q->IsEmpty() || q->FieldByName("valor_indice").IsNull()) return 1;
    return q->FieldByName("valor_indice").AsFloat();
}

// A column the notes-without-title rows may lack: empty then.
std::string Texto(const db::TDataSet& q, const char* nome) {
    const db::TField* f = q.FindField(nome);
    return f ? f->AsString() : std::string();
}
double Numero(const db::TDataSet& q, const char* nome, const char* senao = nullptr) {
    const db::TField* f = q.FindField(nome);
    if (!f && senao) f = q.FindField(senao);
    return f ? f->AsFloat() : 0.0;
}

}  // namespace

void ImpressaoDuplicataBrastel(rtl::TComponent** Formulario) {
    using namespace ImpressaoDuplicata;
    FonteDuplicata d = Fonte(Formulario);
    TF_Nota_Faturada& t = SoNotaFaturada(d, "Brastel");
    db::TQuery& q = *t.Q_Impressao_Duplicata_Brastel;
    q.Close();
    q.Open();
    if (q.IsEmpty()) {
        db::TQuery& dov = *t.Q_VerificaDovozeda;
        dov.Close();
        dov.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(t.Q_Nota_Fiscal->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        dov.Open();
        if (dov.FieldByName("QUANTIDADE").AsFloat() > 0) {
            q.Close();
            q.SQL().Clear();
            q.SQL().SetText(t.Q_DuplicataSemTitulo->SQL().Text());
            q.SQL().Add("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ");
            q.SQL().Add("order by nf.nota_saida");
            q.Open();
        }
    }
    for (q.First(); !q.Eof(); q.Next()) {
        const db::TField* titulo = q.FindField("sequencial_titulo_receber");
        const double indice = titulo && !titulo->IsNull() && titulo->AsFloat() != 0 ? ValorIndice(titulo->AsFloat()) : 1;
        const double valor = Numero(q, "valor_duplicata", "valor") * indice;
        Extenso(d, valor, 43, true);
        UmaPagina(t, true, [&](rdprint::TRDprint& rd) {
            const rtl::TDateTime emissao = q.FieldByName("data_emissao").AsDateTime();
            const auto ad = [](double v, int n) { return U_Geral::AlinhaDireita(rtl::FormatFloat(",0.00", v), n); };
            const rdprint::TFonte c12{rdprint::comp12}, c17{rdprint::comp17};
            Escreve(rd, 7, 39, DataPorExtenso(emissao));
            Escreve(rd, 12, 3, "R$");
            Escreve(rd, 12, 5, ad(Numero(q, "valor_nota_saida"), 10));
            Escreve(rd, 12, 16, Texto(q, "nota_saida"));
            Escreve(rd, 12, 28, "R$");
            Escreve(rd, 12, 30, ad(valor, 10));
            Escreve(rd, 12, 41, Texto(q, "numero_titulo"));
            Escreve(rd, 12, 53, Vencimento(q), c12);
            Escreve(rd, 14, 28, Texto(q, "desconto"));
            Escreve(rd, 14, 43, "_", c12);
            if (const std::string d = Texto(q, "data_desconto"); !d.empty())
                Escreve(rd, 14, 50, d);
            else
                Escreve(rd, 14, 50, "_", c12);
            Escreve(rd, 18, 27, Texto(q, "razao_social"));
            Escreve(rd, 19, 27, Texto(q, "endereco_cobranca"));
            Escreve(rd, 20, 27, Texto(q, "praca_pagamento"));
            Escreve(rd, 20, 63, Texto(q, "UF_Cobranca") + " ", c17);
            Escreve(rd, 21, 27, Texto(q, "praca_pagamento"));
            Escreve(rd, 21, 63, Texto(q, "CEP_Cobranca"), c17);
            Escreve(rd, 22, 27, Documento(Texto(q, "cgc"), Texto(q, "tipo_pessoa")), c17);
            Escreve(rd, 22, 59, Texto(q, "inscricao_estadual"), c17);
            Escreve(rd, 24, 28, PalavraDobrada(t.texto1));
            Escreve(rd, 25, 28, PalavraDobrada(t.texto2));
            Escreve(rd, 26, 28, PalavraDobrada(t.texto3));
            Escreve(rd, 30, 27, ad(Numero(q, "mora_diaria"), 5));
            Escreve(rd, 32, 23, rtl::FormatDateTime("dd", emissao));
            Escreve(rd, 32, 29, rtl::FormatDateTime("mm", emissao));
            Escreve(rd, 32, 35, rtl::FormatDateTime("yyyy", emissao));
        });
    }
}

}  // namespace U_Impressao_Duplicata_Brastel

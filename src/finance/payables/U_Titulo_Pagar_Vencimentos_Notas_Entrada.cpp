/*
 * A form that lists the payable titles of one inbound note in a read-only grid. The constructor
 * builds the query, its data source and the grid, and attaches the handlers; nothing is read from
 * the database until the form is shown. The caller puts the note's number in
 * pb_Sequencial_Nota_Entrada before showing the form. FormShow then reopens the query, BeforeOpen
 * binds the number, and AfterOpen puts the money mask on the three value columns.
 */
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include <initializer_list>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/payables/detail/Consultas.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"

using vcl::Make;

TF_Titulo_Pagar_Vencimentos_Notas_Entrada* F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;

namespace {

// The title's columns, as both branches of the list select them.
const char* const kColunas[] = {
    "SELECT /* PRG #7927 */ DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos',",
    "       'D', 'Outras Despesas', 'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento',",
    "       '') ORIGEM,",
    "       T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO, T.NUMERO_TITULO, T.DATA_EMISSAO,",
    "       T.DATA_VENCIMENTO, T.VALOR,",
    "       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_ABERTO,",
    "       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO"};

}  // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    SetName("F_Titulo_Pagar_Vencimentos_Notas_Entrada");
    SetCaption("Vencimentos da Nota de Entrada");
    Width = 760;
    Height = 360;
    ClearOnFree(F_Titulo_Pagar_Vencimentos_Notas_Entrada);
    Q_VencimentosNotaEntrada = payables_detail::NovaConsulta(this, "Q_VencimentosNotaEntrada");
    // Appends to the statement, so the calls below must stay in the order of the SQL text.
    auto linhas = [this](std::initializer_list<const char*> ls) {
        for (const char* l : ls) Q_VencimentosNotaEntrada->SQL().Add(l);
    };
    // A title linked both ways is listed once, by its due-date row.
    for (const char* l : kColunas) linhas({l});
    // First branch: titles that carry the note's number themselves and have no due-date row. UNION
    // ALL removes no duplicates, so the NOT EXISTS is what keeps a title out of both branches.
    linhas({"  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.NOTA_ENTRADA N, KORVA_FIN.ESPECIE_TITULO E",
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA",
            "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
            "   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V",
            "                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)",
            "UNION ALL"});
    // The same column list again, because both sides of a UNION ALL need the same number and kinds
    // of columns.
    for (const char* l : kColunas) linhas({l});
    // Second branch: titles reached through the note's due-date rows. ORDER BY 6, 7 sorts the
    // whole union by position in kColunas, DATA_EMISSAO then DATA_VENCIMENTO; a column inserted
    // before them shifts those numbers.
    linhas({"  FROM KORVA_MAT.VENCIMENTOS_NOTA V, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E",
            " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR",
            "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
            " ORDER BY 6, 7"});
    DS_VencimentosNotaEntrada = payables_detail::NovaFonte(this, "DS_VencimentosNotaEntrada", Q_VencimentosNotaEntrada);
    DBGrid1 = Make<vcl::TDBGrid>(this, this, "DBGrid1").Align(vcl::alClient);
    DBGrid1->ReadOnly = true;
    DBGrid1->SetDataSource(DS_VencimentosNotaEntrada);
    // Caption and field name, in the order shown. Each field name must match a column or alias of
    // kColunas.
    const char* colunas[][2] = {{"Origem", "ORIGEM"},
                                {"Chave", "SEQUENCIAL_TITULO_PAGAR"},
                                {"Espécie", "CODIGO_ESPECIE"},
                                {"Número Título", "NUMERO_TITULO"},
                                {"Emissão", "DATA_EMISSAO"},
                                {"Vencimento", "DATA_VENCIMENTO"},
                                {"Valor", "VALOR"},
                                {"Aberto", "VALOR_ABERTO"},
                                {"Liquidado", "VALOR_LIQUIDADO"}};
    for (auto& c : colunas) {
        vcl::TColumn* col = DBGrid1->Columns.Add();
        col->FieldName = c[1];
        col->Title.SetCaption(c[0]);
        col->Title.Alignment = vcl::taCenter;
    }
    // The number is read at each opening, not when the form is built, so a value set after
    // construction still counts.
    Q_VencimentosNotaEntrada->BeforeOpen = [this](db::TDataSet&) {
        Q_VencimentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(pb_Sequencial_Nota_Entrada);
    };
    // The mask groups thousands and shows two decimals, so 0.5 reads with a leading zero and two
    // places.
    Q_VencimentosNotaEntrada->AfterOpen = [this](db::TDataSet& ds) {
        payables_detail::Formata(ds, {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"}, ",0.00");
    };
    OnShow = rtl::Bind(this, &TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Closing first makes a second showing run the query again, with the note number held at that
    // moment.
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->Open();
}

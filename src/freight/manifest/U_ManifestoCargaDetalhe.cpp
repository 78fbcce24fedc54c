/*
 * Edits one manifest together with its invoice items. The header fields work on the caller's
 * dataset through MainTable, while the items come from a query of their own, keyed by the
 * manifest's id. A freight number, typed or picked in the search, leads through ProcuraFrete to
 * the bill's id and its comma-separated invoice list, which AbreNotas turns into a query with
 * bound numbers. Loading the invoices saves the manifest first, then inserts an item for each
 * invoice row found and reads the items again.
 */
#include "freight/manifest/U_ManifestoCargaDetalhe.h"

#include <cctype>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/detail/Consultas.h"
#include "freight/bills/detail/Pesquisas.h"
#include "freight/bills/detail/Telas.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using freight_detail::Consulta;
using freight_detail::Numero;
using freight_detail::Texto;
using vcl::Make;

TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe = nullptr;

TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_ManifestoCargaDetalhe;
    SetName("F_ManifestoCargaDetalhe");
    SetCaption("Manifesto Carga Detalhe");
    Width = 640;
    Height = 460;
    // Lets the form see keys before the focused control does; without it F8 would not reach
    // FormKeyDown while the cursor is in an edit box.
    KeyPreview = true;
    ClearOnFree(F_ManifestoCargaDetalhe);

    // Has no dataset yet: MainTable is attached in FormShow.
    DS_Manifesto = Make<db::TDataSource>(this, "DS_Manifesto");
    // The outer joins keep an item visible, and so deletable, when its invoice or customer cannot
    // be found.
    Q_Itens = Consulta(this, "Q_Itens",
                       {"SELECT /*PRG# 14960*/ I.ID_ITEM_MANIFESTO_CARGA, I.SEQUENCIAL_NOTA_SAIDA, I.VALOR_NOTA,",
                        "       I.ID_MANIFESTO_CARGA, N.NOTA_SAIDA, C.RAZAO_SOCIAL",
                        "  FROM KORVA_PEC.ITEM_MANIFESTO_CARGA I, KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C",
                        " WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA",
                        "   AND N.SEQUENCIAL_NOTA_SAIDA(+) = I.SEQUENCIAL_NOTA_SAIDA",
                        "   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE", " ORDER BY N.NOTA_SAIDA"});
    Q_Itens->ParamByName("ID_MANIFESTO_CARGA").DataType = db::ftFloat;
    Q_Itens->SetCachedUpdates(true);
    upd_Itens = Make<db::TUpdateSQL>(this, "upd_Itens");
    upd_Itens->InsertSQL().Add(
        "INSERT /*PRG# 14960*/ INTO KORVA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA,"
        " VALOR_NOTA, ID_MANIFESTO_CARGA) VALUES (:ID_ITEM_MANIFESTO_CARGA, :SEQUENCIAL_NOTA_SAIDA, :VALOR_NOTA,"
        " :ID_MANIFESTO_CARGA)");
    // Changes the invoice and its value but leaves ID_MANIFESTO_CARGA out, so an update cannot
    // move an item to another manifest.
    upd_Itens->ModifySQL().Add(
        "UPDATE /*PRG# 14960*/ KORVA_PEC.ITEM_MANIFESTO_CARGA SET SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA,"
        " VALOR_NOTA = :VALOR_NOTA WHERE ID_ITEM_MANIFESTO_CARGA = :OLD_ID_ITEM_MANIFESTO_CARGA");
    upd_Itens->DeleteSQL().Add(
        "DELETE /*PRG# 14960*/ FROM KORVA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA ="
        " :OLD_ID_ITEM_MANIFESTO_CARGA");
    Q_Itens->SetUpdateObject(upd_Itens);
    DS_Itens = Make<db::TDataSource>(this, "DS_Itens");
    DS_Itens->SetDataSet(Q_Itens);
    Q_Notas = Consulta(this, "Q_Notas",
                       {"SELECT /*PRG# 14960*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.VALOR_TOTAL, C.RAZAO_SOCIAL",
                        "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C",
                        " WHERE C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE", "/*FILTRO*/", " ORDER BY N.NOTA_SAIDA"});

    TPanel* cabecalho = Make<TPanel>(this, this, "Panel_Cabecalho").Align(alTop).Height(100);
    // Places a label at y and its edit box 16 lower, both bound to one column of the manifest. A
    // field at y = 6 gets its box at 22, the same height as the two buttons beside the freight
    // number.
    auto campo = [&](const char* nome, const char* rotulo, int x, int y, int largura, const char* coluna) {
        Make<TLabel>(this, cabecalho, std::string("Label_") + nome).Caption(rotulo).Bounds(x, y, largura, 13);
        TDBEdit* e = Make<TDBEdit>(this, cabecalho, nome).Bounds(x, y + 16, largura, 21).TabStop(true);
        e->SetDataSource(DS_Manifesto);
        e->SetDataField(coluna);
        return e;
    };
    DBEdit_Numero = campo("DBEdit_Numero", "Manifesto", 8, 6, 80, "NUMERO_MANIFESTO");
    DBEdit_Data = campo("DBEdit_Data", "Data Emissão", 96, 6, 90, "DATA_EMISSAO");
    DBEdit_Frete = campo("DBEdit_Frete", "Número Frete", 194, 6, 90, "NUMERO_CTRC");
    B_PesquisaFrete = Make<TSpeedButton>(this, cabecalho, "B_PesquisaFrete").Caption("...").Bounds(286, 22, 22, 21);
    B_CarregaNotas = Make<TSpeedButton>(this, cabecalho, "B_CarregaNotas")
                         .Caption("Notas (F8)")
                         .Bounds(312, 22, 80, 21)
                         .Hint("Carrega as notas fiscais do frete");
    DBEdit_Observacao = campo("DBEdit_Observacao", "Observação", 8, 50, 600, "OBSERVACAO");

    TPanel* botoes = Make<TPanel>(this, this, "Panel_Itens").Align(alRight).Width(96);
    B_ExcluiItem =
        Make<TSpeedButton>(this, botoes, "B_ExcluiItem").Caption("&Exclui").Bounds(6, 6, 84, 24).Hint("Exclui Registro");
    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_Itens);
    DBGrid1->ReadOnly = true;
    freight_detail::Colunas(
        *DBGrid1, {{"NOTA_SAIDA", "Nota Fiscal", 90}, {"VALOR_NOTA", "Valor Total", 90}, {"RAZAO_SOCIAL", "Cliente", 300}});

    OnShow = rtl::Bind(this, &Self::FormShow);
    OnKeyDown = rtl::Bind(this, &Self::FormKeyDown);
    DBEdit_Frete->OnExit = rtl::Bind(this, &Self::DBEdit_FreteExit);
    DBEdit_Frete->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) {
        if (Key == VK_F3) B_PesquisaFrete->Click();
    };
    DBEdit_Observacao->OnKeyPress = rtl::Bind(this, &Self::DBEdit_ObservacaoKeyPress);
    B_PesquisaFrete->OnClick = rtl::Bind(this, &Self::B_PesquisaFreteClick);
    B_CarregaNotas->OnClick = rtl::Bind(this, &Self::B_CarregaNotasClick);
    B_ExcluiItem->OnClick = rtl::Bind(this, &Self::B_ExcluiItemClick);
}

// Splits the text at commas and keeps, in order, the pieces made of digits alone; "12, 34,,5A,7"
// gives 12, 34 and 7. Signs and letters drop the whole piece, and repeated numbers are kept.
std::vector<long long> TF_ManifestoCargaDetalhe::NumerosDasNotas(const std::string& texto) {
    std::vector<long long> numeros;
    size_t inicio = 0;
    // The <= lets the last piece through. Once it is read, inicio becomes size + 1 and the loop
    // ends; an empty text gives a single empty piece, which is skipped.
    while (inicio <= texto.size()) {
        size_t fim = texto.find(',', inicio);
        if (fim == std::string::npos) fim = texto.size();
        const std::string t = rtl::Trim(texto.substr(inicio, fim - inicio));
        inicio = fim + 1;
        // Fifteen digits fit a long long, so stoll cannot overflow, and they also fit exactly in
        // the double that AbreNotas binds.
        if (t.empty() || t.size() > 15) continue;
        bool digitos = true;
        // The cast is needed because isdigit is undefined for negative char values, which accented
        // letters can have.
        for (char c : t) digitos = digitos && std::isdigit(static_cast<unsigned char>(c));
        if (digitos) numeros.push_back(std::stoll(t));
    }
    return numeros;
}

void TF_ManifestoCargaDetalhe::FormShow(rtl::TObject* Sender) {
    DS_Manifesto->SetDataSet(MainTable);
    FirstTabField = DBEdit_Numero;
    TF_DetailGrid2::FormShow(Sender);
    // Proposes the highest number over all companies plus one for a new manifest: 120 gives 121,
    // and NVL makes an empty table give 1. An existing manifest keeps its number.
    if (MainTable->State() == db::dsInsert) {
        auto q = freight_detail::Nova(
            {"SELECT /*PRG# 14960*/ NVL(MAX(NUMERO_MANIFESTO), 0) + 1 PROXIMO FROM KORVA_PEC.MANIFESTO_CARGA"});
        q->Open();
        MainTable->FieldByName("NUMERO_MANIFESTO").SetAsFloat(Numero(*q, "PROXIMO"));
    }
    AbreItens();
    // Also fills the date of an existing manifest that has none. A dataset in browse state refuses
    // assignments, hence the Edit first; a new manifest is already in insert state.
    if (MainTable->FieldByName("DATA_EMISSAO").IsNull()) {
        if (MainTable->State() == db::dsBrowse) MainTable->Edit();
        MainTable->FieldByName("DATA_EMISSAO").SetAsDateTime(rtl::Date());
    }
}

// Binds the manifest's current id and reads its items again. It is also needed after items were
// inserted by direct SQL, which the open query does not see.
void TF_ManifestoCargaDetalhe::AbreItens() {
    Q_Itens->Close();
    Q_Itens->ParamByName("ID_MANIFESTO_CARGA").SetAsFloat(Numero(*MainTable, "ID_MANIFESTO_CARGA"));
    Q_Itens->Open();
    if (auto* f = dynamic_cast<db::TNumericField*>(Q_Itens->FindField("VALOR_NOTA"))) f->DisplayFormat = ",0.00";
}

void TF_ManifestoCargaDetalhe::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F8) {
        // Clears the key so that the focused control does not handle it as well.
        Key = 0;
        B_CarregaNotasClick(B_CarregaNotas);
    }
}

void TF_ManifestoCargaDetalhe::DBEdit_ObservacaoKeyPress(rtl::TObject*, char32_t& Key) {
    // Covers unaccented letters alone; an accented one passes as typed and is left to the UPPER in
    // the statements that save the manifest.
    if (Key >= U'a' && Key <= U'z') Key = Key - U'a' + U'A';
}

// The bill of the typed number (of any company): its id on the manifest and
// its invoice list. A bill the manifest already names among those of that
// number stays its bill.
void TF_ManifestoCargaDetalhe::ProcuraFrete() {
    auto q = freight_detail::Nova({"SELECT /*PRG# 14960*/ ID_FRETE_CTRC, NOTAS_MANIFESTO FROM KORVA_PEC.FRETE_CTRC",
                                   " WHERE NUMERO_CTRC = :NUMERO_CTRC ORDER BY ID_FRETE_CTRC"});
    q->ParamByName("NUMERO_CTRC").SetAsFloat(Numero(*MainTable, "NUMERO_CTRC"));
    q->Open();
    const double atual = Numero(*MainTable, "ID_FRETE_CTRC");
    // With bills 55 and 70 under the typed number, a manifest already on 70 stays there, while one
    // on 90 or on none takes 55, the lowest id, thanks to the ORDER BY.
    if (!q->IsEmpty() && !q->Locate("ID_FRETE_CTRC", rtl::Variant(atual))) q->First();
    // Replaced on each search, so a number without a bill does not leave the previous bill's
    // invoice list behind.
    notas = q->IsEmpty() ? "" : Texto(*q, "NOTAS_MANIFESTO");
    const double id = q->IsEmpty() ? 0 : Numero(*q, "ID_FRETE_CTRC");
    // Writes when the bill differs or none is set yet. Merely leaving the freight field therefore
    // does not put an unchanged manifest into edit.
    if (id != atual || MainTable->FieldByName("ID_FRETE_CTRC").IsNull()) {
        if (MainTable->State() == db::dsBrowse) MainTable->Edit();
        MainTable->FieldByName("ID_FRETE_CTRC").SetAsFloat(id);
    }
    // With an empty list Q_Notas keeps its former rows, so callers must test notas before reading
    // it, as B_CarregaNotasClick does.
    if (!notas.empty()) AbreNotas();
}

void TF_ManifestoCargaDetalhe::AbreNotas() {
    // The numbers are bound, one parameter each; the text never reaches the SQL.
    const std::vector<long long> numeros = NumerosDasNotas(notas);
    std::string lista;
    // Builds one placeholder per number: two numbers give ":NOTA_0, :NOTA_1". The loop that binds
    // the values uses the same names.
    for (size_t i = 0; i < numeros.size(); ++i) lista += (i ? ", :NOTA_" : ":NOTA_") + std::to_string(i);
    Q_Notas->Close();
    // The text is rebuilt on each call because the previous one replaced the marker and may have
    // had another count of numbers.
    Q_Notas->SQL().Clear();
    for (const char* l : {"SELECT /*PRG# 14960*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.VALOR_TOTAL, C.RAZAO_SOCIAL",
                          "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C",
                          " WHERE C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE", "/*FILTRO*/", " ORDER BY N.NOTA_SAIDA"})
        Q_Notas->SQL().Add(l);
    // An empty IN list is not valid SQL, so a text without usable numbers gets a condition that is
    // never true and the query opens with no rows.
    U_KORVA::SubstituiTextoSQL(*Q_Notas, "/*FILTRO*/",
                               numeros.empty() ? "   AND 1 = 0" : "   AND N.NOTA_SAIDA IN (" + lista + ")");
    // Bound after the replacement, since the parameters exist once the final text names them.
    for (size_t i = 0; i < numeros.size(); ++i) {
        db::TParam& p = Q_Notas->ParamByName("NOTA_" + std::to_string(i));
        p.DataType = db::ftFloat;
        p.SetAsFloat(double(numeros[i]));
    }
    Q_Notas->Open();
}

void TF_ManifestoCargaDetalhe::DBEdit_FreteExit(rtl::TObject*) { ProcuraFrete(); }

void TF_ManifestoCargaDetalhe::B_PesquisaFreteClick(rtl::TObject*) {
    const rtl::Variant r = freight_detail::Pesquisa2().Open(
        "SELECT /*PRG# 14960*/ F.ID_FRETE_CTRC \"Chave\", F.NUMERO_CTRC \"Número\", F.DATA_EMISSAO \"Data Emissão\","
        " R.NOME \"Remetente\", D.NOME \"Destinatário\", F.PESO_FRETE \"Peso Frete\", F.VALOR_TOTAL \"Valor Total\","
        " DECODE(F.QUEMPAGA, 0, 'Pago', 'A Pagar') \"Situção\""
        " FROM KORVA_PEC.FRETE_CTRC F, KORVA_VEN.ENTIDADE R, KORVA_VEN.ENTIDADE D"
        " WHERE R.ID_ENTIDADE(+) = F.ID_ENTIDADE_REMETENTE AND D.ID_ENTIDADE(+) = F.ID_ENTIDADE_DESTINATARIO"
        " ORDER BY F.DATA_EMISSAO DESC, F.NUMERO_CTRC DESC",
        2, 2, 3, pgWordSearch);
    // Null means nothing was picked; the manifest is left untouched.
    if (r.IsNull()) return;
    if (MainTable->State() == db::dsBrowse) MainTable->Edit();
    // The result goes in as the bill's number, and ProcuraFrete then finds the id and the invoice
    // list, just as for a typed number.
    MainTable->FieldByName("NUMERO_CTRC").SetValue(r);
    ProcuraFrete();
}

void TF_ManifestoCargaDetalhe::B_CarregaNotasClick(rtl::TObject*) {
    // Saved before loading because the items are inserted directly and refer to this manifest, and
    // because posting a new one sets the SITUACAO tested below.
    Grava();
    if (MainTable->State() == db::dsBrowse) MainTable->Edit();
    ProcuraFrete();
    if (notas.empty()) {
        vcl::MessageDlg("Nenhuma Nota Fiscal Encontrada para o Frete Informado!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    // A printed or cancelled manifest gets no new items; its existing ones are just read again.
    if (Texto(*MainTable, "SITUACAO") == "G") {
        auto insere = freight_detail::Nova(
            {"INSERT /*PRG# 14960*/ INTO KORVA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA,",
             " VALOR_NOTA, ID_MANIFESTO_CARGA) VALUES (:ID, :NOTA, :VALOR, :MANIFESTO)"});
        for (const char* p : {"ID", "NOTA", "VALOR", "MANIFESTO"}) insere->ParamByName(p).DataType = db::ftFloat;
        // One statement is reused with new values per invoice. Each item draws its own key and
        // stores the invoice total as it stands at loading. If the list held no usable number,
        // Q_Notas is empty and nothing is inserted.
        for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next()) {
            insere->ParamByName("ID").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_PEC.SQ_ITEM_MANIFESTO_CARGA"));
            insere->ParamByName("NOTA").SetAsFloat(Numero(*Q_Notas, "SEQUENCIAL_NOTA_SAIDA"));
            insere->ParamByName("VALOR").SetAsFloat(Numero(*Q_Notas, "VALOR_TOTAL"));
            insere->ParamByName("MANIFESTO").SetAsFloat(Numero(*MainTable, "ID_MANIFESTO_CARGA"));
            insere->ExecSQL();
        }
    }
    AbreItens();
}

void TF_ManifestoCargaDetalhe::B_ExcluiItemClick(rtl::TObject*) {
    if (Q_Itens->IsEmpty()) return;
    // Hands the item query, not MainTable, to the inherited delete, so the selected item is what
    // gets removed and the manifest stays.
    ExcluiRegistro(Q_Itens);
}

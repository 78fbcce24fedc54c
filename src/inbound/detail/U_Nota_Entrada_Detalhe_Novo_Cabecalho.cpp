// The header of the inbound invoice detail: partner, company, dates, model,
// series, access key, origin note, rural property, currency, requester and
// product reception. Every handler writes into the workspace's header record.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;


// The mode is kept in no flag: it is read back from the field that DBEdit1 is bound to, as set by
// HabilitaFornecedorOuCliente. Whatever binding is not CODIGO_FORNECEDOR, in either letter case,
// counts as customer mode.
bool TF_Nota_Entrada_Detalhe_Novo::ClienteNoModo() const {
    return rtl::UpperCase(DBEdit1->DataField()) != "CODIGO_FORNECEDOR";
}

// Decides by the codes on the record, not by the mode of the form. A customer code that is neither
// null nor 0 wins over the supplier code: CODIGO_CLIENTE 0 with CODIGO_FORNECEDOR 15 looks up the
// entity of supplier 15.
rtl::Variant TF_Nota_Entrada_Detalhe_Novo::EntidadeParceiro() const {
    db::TQuery& n = Nota();
    const bool cliente = !n.FieldByName("CODIGO_CLIENTE").IsNull() && Num(n, "CODIGO_CLIENTE") != 0;
    const double codigo = cliente ? Num(n, "CODIGO_CLIENTE") : Num(n, "CODIGO_FORNECEDOR");
    return cliente ? U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", "", codigo)
                   : U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", "", codigo);
}

// ---- partner mode -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao) {
    // Only the value 1 selects the customer; any other value gives the supplier.
    const bool cliente = Devolucao == 1;
    Label1->SetCaption(cliente ? "Cliente" : "Fornecedor");
    // This binding is what ClienteNoModo tests, so the searches, the loads and the placeholder
    // check all follow it. The caption and the two bindings below must change together with it.
    DBEdit1->SetDataField(cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR");
    DBEdtCNPJPessoa->SetDataField(cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR");
    DBText1->SetDataField(cliente ? "RAZAO_SOCIAL_CLIENTE" : "RAZAO_SOCIAL_FORNECEDOR");
}

// ---- partner fill -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(rtl::TObject*) {
    // When the edit cannot take the focus, the search is not offered at all.
    if (!DBEdit1->CanFocus()) return;
    db::TQuery& n = Nota();
    DBEdit1->SetFocus();
    // Has to come after SetFocus, because entering the edit runs DBEdit1Enter, which stores the
    // current supplier code here. With "0" in its place the exit handler run below cannot take the
    // picked supplier for an unchanged one, so picking the same supplier again reloads it.
    vCGCFornecedorold = "0";
    const bool cliente = ClienteNoModo();
    const std::string sql =
        cliente ? "SELECT /*PRG #1754*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\","
                  " C.NOME_FANTAZIA \"Fantasia\" FROM KORVA_FIN.CLIENTE C, KORVA_VEN.V_ENTIDADE E"
                  " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE ORDER BY 1"
                : "SELECT /*PRG #1754*/ F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CGC\","
                  " F.NOME_FANTASIA \"Fantasia\" FROM KORVA_MAT.FORNECEDOR F, KORVA_VEN.V_ENTIDADE E"
                  " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE ORDER BY 1";
    // The first number after the SQL matches the position of the code among the selected columns,
    // here the second. Reordering the select list means changing it too.
    const rtl::Variant codigo = Pesquisa5(sql, 2, 1, 1);
    if (!codigo.IsNullOrEmpty()) {
        // Holds the picked code until SaidaParceiro ends and sets it back to 0.
        codigo_fornecedor_pesquisa_lupa = codigo.AsFloat();
        rtl::Variant escolhido;
        if (!cliente) {
            n.FieldByName("CODIGO_FORNECEDOR").SetValue(codigo);
            escolhido = U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR", "", codigo);
            // The entity goes onto the record here, since the load run by DBEdit1Exit does not
            // write ID_ENTIDADE.
            n.FieldByName("ID_ENTIDADE").SetValue(
                U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", "", codigo));
        } else {
            n.FieldByName("CODIGO_CLIENTE").SetValue(codigo);
            escolhido = U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE", "", codigo);
            n.FieldByName("ID_ENTIDADE").SetValue(
                U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", "", codigo));
        }
        const std::string texto = DBEdit1->Text();
        const bool outra = escolhido.AsString() != texto && !texto.empty() && dbNFOrigem->Visible();
        if (outra)
            vcl::MessageDlg("A Nota Fiscal de origem informada não pertence a esse fornecedor!", vcl::mtWarning,
                            {vcl::mbYes});
        // DataField is the code field of the current mode, so one line serves both customer and
        // supplier.
        n.FieldByName(DBEdit1->DataField()).SetValue(escolhido);
        // Setting the field does not leave the edit, so the exit handler is called by hand to fill
        // the name, state and tax number of the picked partner.
        DBEdit1Exit(DBEdit1);
        if (outra) Limpa(n, {"NOTA_COMPLEMENTO", "SERIE_COMPLEMENTO"});
    }
    // Reached after a cancelled search as well, so the panel height is set again on each pass that
    // got the focus.
    Panel1->Height = grbContratoDespesas->Visible() ? 320 : 220;
}

// Sender must really be a window control, because the static_cast does not check it. It also tells
// SaidaParceiro whether the code or the tax number was left.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(rtl::TObject* Sender) { SaidaParceiro(static_cast<vcl::TWinControl*>(Sender)); }
void TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit(rtl::TObject* Sender) {
    SaidaParceiro(static_cast<vcl::TWinControl*>(Sender));
}

// Common path for leaving either partner edit, and for the searches that set a partner by code. It
// levels the two edits, loads the partner, lets a rural property override the state and then
// suggests a carrier if the partner changed. Each step reads fields written by the one before, so
// the order matters.
void TF_Nota_Entrada_Detalhe_Novo::SaidaParceiro(vcl::TWinControl* saida) {
    db::TQuery& n = Nota();
    // A local guard whose destructor does the closing work on every way out: the normal end, the
    // early return when the note is not being edited, and an exception from a refused partner.
    struct Final {
        TF_Nota_Entrada_Detalhe_Novo* f;
        ~Final() {
            // Despite its name this holds the supplier code, not the tax number. It becomes the
            // value against which carregaFornecedor compares the next exit.
            f->vCGCFornecedorold = f->Nota().FieldByName("CODIGO_FORNECEDOR").AsString();
            f->codigo_fornecedor_pesquisa_lupa = 0;
            // Destructors are noexcept by default, so an exception escaping from here would end
            // the program; it is swallowed for that reason.
            try {
                f->controlaTextoAjudaFornecedor();
            } catch (...) {
            }
        }
    } final{this};
    // The guard above is already built, so the placeholders are refreshed even when the note is
    // only being viewed.
    if (!NotaEditando()) return;
    // 1: an empty code clears the tax number and vice versa.
    auto* proprio = dynamic_cast<vcl::TDBEdit*>(saida);
    // Any control other than the tax-number edit is treated as the code edit, so its counterpart
    // is the tax number.
    vcl::TDBEdit* outro = saida == DBEdtCNPJPessoa ? DBEdit1 : DBEdtCNPJPessoa;
    if (proprio && n.FieldByName(proprio->DataField()).AsString().empty()) n.FieldByName(outro->DataField()).Clear();
    // 2
    ctrl = saida;
    // ctrl must be set before either load: PeloCNPJ reads it to choose the search key, and
    // PreencheParceiro passes it on when it refuses a partner.
    if (ClienteNoModo())
        carregaCliente();
    else
        carregaFornecedor();
    // 3
    if (!n.FieldByName("ID_PROPRIEDADE_RURAL").IsNull()) {
        // The load has just written the partner's own state; a rural property on the note replaces
        // it with the state of the property's city. Run before the load, this would be
        // overwritten.
        Consulta p;
        p.Linha("SELECT /*PRG #6753*/ p.*, c.uf FROM KORVA_VEN.V_PROPRIEDADE_RURAL p, KORVA_FIN.CEP cep, KORVA_FIN.CIDADE c")
            .Linha(" WHERE p.CEP = cep.cep(+) AND cep.codigo_cidade = c.id_cidade(+)")
            .Linha("   AND p.id_propriedade_rural = :id_propriedade_rural");
        p.ParamByName("ID_PROPRIEDADE_RURAL").SetValue(n.FieldByName("ID_PROPRIEDADE_RURAL").Value());
        p.Open();
        // The outer joins keep the property's row when its postal code or city is not found. The
        // state is then null, and that null is written to the note.
        if (!p.IsEmpty()) n.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(p.FieldByName("UF").Value());
    }
    // 4
    if (Num(n, "CODIGO_CLIENTE") != v_codigo_cliente_old || Num(n, "CODIGO_FORNECEDOR") != v_codigo_fornecedor_old)
        sugereTransportadoraCTe();
    // The codes just handled become the base for the next comparison, so leaving the edit again
    // with the same partner does not suggest a carrier a second time. If the load throws, the old
    // base stays.
    v_codigo_cliente_old = Num(n, "CODIGO_CLIENTE");
    v_codigo_fornecedor_old = Num(n, "CODIGO_FORNECEDOR");
}

// Reflects the control last given to SaidaParceiro, not the one that has the focus now.
bool TF_Nota_Entrada_Detalhe_Novo::PeloCNPJ() const {
    return ctrl == DBEdtCNPJPessoa || ctrl == edtCNPJTransparente;
}

// The partner read by tax number when the tax-number edit was left, else
// by code.
void TF_Nota_Entrada_Detalhe_Novo::AbreParceiro(db::TQuery& q, const char* codigo, const char* cgc) {
    // The queries opened here join both keys with OR, so the key not in use must match no partner.
    // Otherwise an old code left on the record would bring in a second row.
    db::TQuery& n = Nota();
    if (PeloCNPJ()) {
        q.ParamByName(cgc).SetValue(n.FieldByName(cgc).Value());
        // The tax number decides, and 0 stands in for the code.
        q.ParamByName(codigo).SetValue(0);
    } else {
        q.ParamByName(codigo).SetValue(n.FieldByName(codigo).Value());
        // A null parameter makes the CGC comparison match no row in SQL. The type is set
        // explicitly because a cleared parameter has no value to take it from.
        q.ParamByName(cgc).DataType = db::ftString;
        q.ParamByName(cgc).Clear();
    }
    q.Open();
}

// The partner of the row found, refused when its entity is inactive.
void TF_Nota_Entrada_Detalhe_Novo::PreencheParceiro(db::TQuery& q, const char* quem, const char* codigo,
                                                    const char* razao, const char* cgc) {
    db::TQuery& n = Nota();
    // The check stands before the writes, so a refused partner puts nothing on the note. The
    // writes below count on Recusa not returning.
    if (U_KORVA::EntidadeAtiva(q.FieldByName("ID_ENTIDADE").AsFloat()) == 0)
        Recusa(std::string("Atenção! Esse ") + quem +
                   " encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               vcl::mtError, ctrl);
    // The same name serves as the column of the query and the field of the note. The query must
    // also select ID_ENTIDADE, RAZAO_SOCIAL, UF and CGC.
    n.FieldByName(codigo).SetValue(q.FieldByName(codigo).Value());
    // The CLIENTE_FORNECEDOR fields repeat the partner independently of the mode, so they are
    // written beside the customer or supplier fields and must stay in step with them.
    n.FieldByName("CODIGO_CLIENTE_FORNECEDOR").SetValue(q.FieldByName(codigo).Value());
    n.FieldByName(razao).SetValue(q.FieldByName("RAZAO_SOCIAL").Value());
    n.FieldByName("NOME_CLIENTE_FORNECEDOR").SetValue(q.FieldByName("RAZAO_SOCIAL").Value());
    n.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(q.FieldByName("UF").Value());
    n.FieldByName(cgc).SetAsString(q.FieldByName("CGC").AsString());
}

// Loads the supplier by code or by tax number, depending on ctrl. The typed keys are read into the
// query first, then the fields are emptied and refilled from the row found, so a key without a
// match does not leave the former supplier's name behind.
void TF_Nota_Entrada_Detalhe_Novo::carregaFornecedor() {
    if (!NotaEditando()) return;
    db::TQuery& n = Nota();
    // 1: the supplier did not change. Typing a tax number never changes the
    // code, so after the tax-number edit the number held on entering decides.
    const std::string codigo = n.FieldByName("CODIGO_FORNECEDOR").AsString();
    // Both old values come from DBEdit1Enter, and the first of them holds a code in spite of its
    // name. Entering with code 15 and leaving with 15 counts as unchanged.
    const bool mesmo = PeloCNPJ() ? n.FieldByName("CGC_FORNECEDOR").AsString() == vCNPJFornecedorold
                                  : codigo == vCGCFornecedorold;
    // Leaving here protects the contract and title fields, which the next step empties; without it
    // merely passing through the edit would lose them. An empty code or "0" is not accepted as a
    // loaded supplier, so the search goes on.
    if (mesmo && !codigo.empty() && codigo != "0") return;
    // 2
    Limpa(n, {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
              "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO",
              "VENCIMENTO_PARCELA"});
    // 3
    Consulta q;
    q.Linha(" SELECT /*PRG #1754*/ codigo_fornecedor, Razao_Social, CGC, UF, ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR ")
        .Linha(" WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR     OR CGC = :CGC_FORNECEDOR ");
    // Must run before the clearing below, which empties the very two fields the parameters are
    // read from.
    AbreParceiro(q, "CODIGO_FORNECEDOR", "CGC_FORNECEDOR");
    // 4
    Limpa(n, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
              "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"});
    // 5
    if (q.IsEmpty()) return;
    if (q.RecordCount() == 1) {
        // 6
        PreencheParceiro(q, "Fornecedor", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "CGC_FORNECEDOR");
    } else {
        // 7: one tax number shared by several suppliers.
        const std::string cgc = q.FieldByName("CGC").AsString();
        // The user picks one of the suppliers with this tax number, and the name and state are
        // then read by the picked code.
        const rtl::Variant escolhido = selecionaFornecedorCNPJ(cgc);
        rtl::Variant razao, uf, cg;
        if (!escolhido.IsNullOrEmpty()) {
            razao = U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "", escolhido);
            uf = U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "UF", "CODIGO_FORNECEDOR", "", escolhido);
            cg = cgc;
        }
        // When the choice is cancelled, all four variants are still null and these writes leave
        // the supplier empty. Otherwise the shared tax number is written back together with the
        // picked code.
        n.FieldByName("CODIGO_FORNECEDOR").SetValue(escolhido);
        n.FieldByName("CODIGO_CLIENTE_FORNECEDOR").SetValue(escolhido);
        n.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetValue(razao);
        n.FieldByName("NOME_CLIENTE_FORNECEDOR").SetValue(razao);
        n.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(uf);
        n.FieldByName("CGC_FORNECEDOR").SetValue(cg);
    }
    // 8
    Consulta p;
    // MAX folds several rural properties into one row for the supplier, and the outer join gives
    // null when there is none. It answers whether a property exists; it does not choose one for
    // the note.
    p.Linha("SELECT P.CODIGO_PAIS, E.TIPO_ENTIDADE, MAX(PR.ID_PROPRIEDADE_RURAL) PROPRIEDADE_RURAL")
        .Linha("  FROM KORVA_MAT.FORNECEDOR F, KORVA_VEN.V_PROPRIEDADE_RURAL PR, KORVA_VEN.ENTIDADE E, KORVA_FIS.PAIS P")
        .Linha(" WHERE PR.ID_ENTIDADE(+) = F.ID_ENTIDADE AND E.ID_ENTIDADE = F.ID_ENTIDADE AND P.ID_PAIS(+) = E.ID_PAIS")
        .Linha("   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")
        .Linha(" GROUP BY P.CODIGO_PAIS, E.TIPO_ENTIDADE");
    p.ParamByName("CODIGO_FORNECEDOR").SetValue(n.FieldByName("CODIGO_FORNECEDOR").Value());
    p.Open();
    // With no supplier code on the note no row comes back, and the masks below are not touched.
    if (p.IsEmpty()) return;
    // This step only opens the panel. Closing it is left to verificaPropriedadeRural, which the
    // closing guard of SaidaParceiro reaches through controlaTextoAjudaFornecedor.
    if (!p.FieldByName("PROPRIEDADE_RURAL").IsNull()) habilitaPropriedadeRural(true);
    // FindField returns null where the dataset has no plate field, so its absence is tolerated. In
    // the mask L demands a letter, 0 a digit and A a letter or digit: both ABC 1234 and ABC 1D23
    // fit. For another country the mask is removed.
    if (db::TField* placa = n.FindField("PLACA_VEICULO"))
        placa->EditMask = p.FieldByName("CODIGO_PAIS").AsInteger() == 55 ? "LLL 0A00" : "";
    db::TField& numero = n.FieldByName("NOTA_ENTRADA");
    std::string mascara;
    // The form pointer is tested before its query is touched, since it can be null. Entity type
    // "E", a missing form or a closed parameter query leave the mask empty, which also removes the
    // mask set for the previous supplier.
    if (p.FieldByName("TIPO_ENTIDADE").AsString() != "E" && F_Nota_Entrada_Novo &&
        F_Nota_Entrada_Novo->Q_NotaEntradaParametro->Active())
        mascara = F_Nota_Entrada_Novo->Q_NotaEntradaParametro->FieldByName("MASCARA_NUMERO_DOCUMENTO").AsString();
    numero.EditMask = mascara;
    // DisplayFormat belongs to numeric fields, so a note number held in another field type gets
    // the edit mask alone.
    if (auto* nf = dynamic_cast<db::TNumericField*>(&numero)) nf->DisplayFormat = mascara;
}

// Returns the first column, the supplier code; carregaFornecedor treats a null or empty result as
// nothing chosen. The tax number is joined into the SQL text, so it has to go through Literal.
rtl::Variant TF_Nota_Entrada_Detalhe_Novo::selecionaFornecedorCNPJ(const std::string& cgc) {
    return Pesquisa5("SELECT /*PRG #1754*/ f.codigo_fornecedor \"Código\", f.razao_social \"Razão Social\","
                     " f.endereco \"Endereço\", f.uf \"UF\" FROM KORVA_MAT.FORNECEDOR f WHERE f.cgc = " +
                         Literal(cgc),
                     1, 2, 3);
}

// Customer counterpart of carregaFornecedor, without the test for an unchanged partner: each exit
// in customer mode reads the customer again, unless V_Carrega_CPF_CNPJ is off or the note is not
// being edited.
void TF_Nota_Entrada_Detalhe_Novo::carregaCliente() {
    if (!V_Carrega_CPF_CNPJ || !NotaEditando()) return;
    db::TQuery& n = Nota();
    // Empties the supplier side, so the note does not keep both partners. The customer's code and
    // tax number are spared here because AbreParceiro still has to read them.
    Limpa(n, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
              "UF_CLIENTE_FORNECEDOR"});
    Consulta q;
    q.Linha(" SELECT /*PRG #1754*/ codigo_cliente, Razao_Social, UF, cgc, id_entidade FROM KORVA_FIN.CLIENTE ")
        .Linha("  WHERE CODIGO_CLIENTE = :codigo_cliente     OR CGC = :CGC_CLIENTE ");
    AbreParceiro(q, "CODIGO_CLIENTE", "CGC_CLIENTE");
    if (!q.IsEmpty()) {
        PreencheParceiro(q, "Cliente", "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CGC_CLIENTE");
    } else {
        Limpa(n, {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
                  "UF_CLIENTE_FORNECEDOR", "CGC_CLIENTE"});
    }
    // Comes last because it looks for properties by the CODIGO_CLIENTE that was just filled or
    // emptied.
    verificaPropriedadeRural();
}

// ---- rural property, placeholders ------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::habilitaPropriedadeRural(bool habilita) {
    // Hiding the panel also drops the property from the note, so that no property of an earlier
    // partner stays behind unseen. Outside editing only the controls change and the record is left
    // alone.
    if (!habilita && NotaEditando()) Limpa(Nota(), {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"});
    panel_propriedade->SetVisible(habilita);
    DBEdit32->SetEnabled(habilita);
    DBEdit32->ReadOnly = !habilita;
    b_propriedade->SetEnabled(habilita);
}

// Shows the property panel when the partner of the current mode has at least one property. With no
// partner or no property the panel is hidden, which clears the property fields if the note is
// being edited.
void TF_Nota_Entrada_Detalhe_Novo::verificaPropriedadeRural() {
    db::TQuery& n = Nota();
    Consulta p;
    if (ClienteNoModo()) {
        p.Linha(" SELECT /*PRG #6753*/ p.* FROM KORVA_VEN.V_PROPRIEDADE_RURAL p, KORVA_FIN.CLIENTE c")
            .Linha("  WHERE p.id_entidade = c.id_entidade AND c.codigo_cliente = :codigo");
        p.ParamByName("CODIGO").SetValue(n.FieldByName("CODIGO_CLIENTE").Value());
    } else {
        p.Linha(" SELECT /*PRG #6753*/ p.* FROM KORVA_VEN.V_PROPRIEDADE_RURAL p, KORVA_MAT.FORNECEDOR f")
            .Linha("  WHERE p.id_entidade = f.id_entidade AND f.codigo_fornecedor = :codigo");
        p.ParamByName("CODIGO").SetValue(n.FieldByName("CODIGO_FORNECEDOR").Value());
    }
    p.Open();
    habilitaPropriedadeRural(!p.IsEmpty());
}

void TF_Nota_Entrada_Detalhe_Novo::controlaTextoAjudaFornecedor() {
    db::TQuery& n = Nota();
    // The placeholders show when code and tax number are both empty and neither edit has the
    // focus. The names come from DataField, so the test fits customer and supplier mode alike.
    const bool vazio = n.FieldByName(DBEdit1->DataField()).AsString().empty() &&
                       n.FieldByName(DBEdtCNPJPessoa->DataField()).AsString().empty() && !DBEdit1->Focused() &&
                       !DBEdtCNPJPessoa->Focused();
    edtCodTransparente->SetText("Código");
    edtCNPJTransparente->SetText("CNPJ");
    // The placeholders stand in front of the empty edits.
    edtCodTransparente->SetVisible(vazio);
    edtCNPJTransparente->SetVisible(vazio);
    // Because of this call the property query runs on each entering and leaving of the partner
    // edits, not only after a new partner is loaded.
    verificaPropriedadeRural();
}

// The placeholders lie over the real edits, so both are hidden before the focus moves on. SetFocus
// then runs DBEdit1Enter, which stores the old values.
void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteEnter(rtl::TObject*) {
    edtCodTransparente->SetVisible(false);
    edtCNPJTransparente->SetVisible(false);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}
void TF_Nota_Entrada_Detalhe_Novo::edtCNPJTransparenteEnter(rtl::TObject*) {
    edtCodTransparente->SetVisible(false);
    edtCNPJTransparente->SetVisible(false);
    // Sends the focus to the tax-number edit, so its later exit makes PeloCNPJ true and the search
    // goes by tax number.
    if (DBEdtCNPJPessoa->CanFocus()) DBEdtCNPJPessoa->SetFocus();
}
// Serves both placeholders; if nothing was typed and the focus went elsewhere, they appear again.
void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteExit(rtl::TObject*) { controlaTextoAjudaFornecedor(); }

// Shared by the code and tax-number edits. It keeps the two values as they were before typing, and
// carregaFornecedor needs both: which one it compares depends on the edit that is left.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(rtl::TObject*) {
    vCGCFornecedorold = Nota().FieldByName("CODIGO_FORNECEDOR").AsString();
    vCNPJFornecedorold = Nota().FieldByName("CGC_FORNECEDOR").AsString();
    controlaTextoAjudaFornecedor();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Change(rtl::TObject*) {
    // The focus test keeps changes that come from loading or scrolling the record from clearing
    // the accounts below.
    if (!DBEdit1->Focused() || !NotaEditando()) return;
    db::TQuery& n = Nota();
    // The account was chosen for the former partner, so it is dropped as soon as the code changes.
    // The null test avoids writing to a field that is already empty.
    if (valida_comissao && !n.FieldByName("ID_CONTA_CORRENTE_AGENTE").IsNull()) n.FieldByName("ID_CONTA_CORRENTE_AGENTE").Clear();
    if ((valida_comissao_compra || valida_fechamento_frete_compra) && !n.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").IsNull())
        n.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").Clear();
}

// ---- company, dates ------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(rtl::TObject*) {
    if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
    const rtl::Variant v = PesquisaGlobal("SELECT codigo_empresa \"Código Empresa\", razao_social \"Razão Social\""
                                          " FROM KORVA_FIS.EMPRESA where korva.permissao_empresa(empresa.codigo_empresa) = 1 ",
                                          1, false);
    if (v.IsNullOrEmpty()) return;
    Nota().FieldByName("CODIGO_EMPRESA").SetValue(v);
    // Runs the same check and fill as typing the code would.
    DBEdit5Exit(DBEdit5);
}

// The company is checked and filled only while the note is edited, but the access-key controls are
// refreshed either way, because the consultation parameter belongs to the company.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(rtl::TObject*) {
    db::TQuery& n = Nota();
    if (NotaEditando()) {
        Consulta e;
        // The permission test is repeated here since a typed code does not pass through the search
        // list. The join with the country is an inner one, so a company without a matching country
        // counts as not found.
        e.Linha("SELECT /*PRG #1754*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM KORVA_FIS.EMPRESA E, KORVA_FIS.PAIS P")
            .Linha(" WHERE E.ID_PAIS = P.ID_PAIS AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            .Linha("   AND KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ");
        e.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
        e.Open();
        if (e.IsEmpty()) {
            // Cleared before the refusal so that the rejected code does not stay on the note; the
            // reads below count on Recusa not returning, as the query has no row.
            n.FieldByName("CODIGO_EMPRESA").Clear();
            Recusa("Empresa não permitida ou não cadastrada!", vcl::mtError, DBEdit5);
        }
        n.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(e.FieldByName("RAZAO_SOCIAL").Value());
        n.FieldByName("UF_EMPRESA").SetValue(e.FieldByName("UF").Value());
        n.FieldByName("CODIGO_PAIS").SetValue(e.FieldByName("CODIGO_PAIS").Value());
    }
    atualizaConsultaChaveAcesso();
    if (!n.FieldByName("CHAVE_ACESSO_NFE").AsString().empty()) {
        // Forgetting the last key makes the exit handler see it as changed. Without this, the same
        // key would not be consulted again for the new company.
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = "N";
        DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::EntradaData(vcl::TDBDateEdit* edit, const char* rotulo) {
    // Unless this setting is 1, the edit's read-only state is left as it is.
    if (FsolicitarBoletimOcorrencia != 1) return;
    if (Tem(Q_BO) && Nota().FieldByName("IMPRIME_NOTA").AsInteger() == 1) {
        vcl::MessageDlg(std::string("Não é possível alterar a \"") + rotulo +
                            "\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada ",
                        vcl::mtWarning, {vcl::mbOK});
        // The lock is decided anew each time the edit is entered, so the other branch opens the
        // edit again once the bulletin is gone.
        edit->ReadOnly = true;
    } else {
        edit->ReadOnly = false;
    }
}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter(rtl::TObject*) { EntradaData(DBDateEdit1, "Data de Entrada"); }
void TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter(rtl::TObject*) { EntradaData(dbDataEmissao, "Data de Emissão"); }
// The financial rule belongs to the return bulletins: the date decides it
// only on a note whose category shows them.
void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Exit(rtl::TObject*) {
    GRB_RegraFinanceira->SetVisible(GroupBox6->Visible() && verificaInicioNovaDevFinanceira());
}

bool TF_Nota_Entrada_Detalhe_Novo::verificaInicioNovaDevFinanceira() {
    const rtl::Variant inicio = U_KORVA::RetornaConfiguracao("INICIO_NOVA_DEV_FINANCEIRA");
    db::TField& entrada = Nota().FieldByName("DATA_ENTRADA");
    // Trunc drops the time, so the whole starting day counts: a start of 10 March 08:00 accepts an
    // entry of 10 March 00:00. A missing setting or entry date gives false.
    return !inicio.IsNullOrEmpty() && !entrada.IsNull() &&
           rtl::Trunc(entrada.AsDateTime()) >= rtl::Trunc(inicio.AsDateTime());
}

// ---- model, series, access key ----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(rtl::TObject*) {
    // Checks the model and then adjusts what depends on it: energy fields, transport tab, lower
    // pages, carrier and access key.
    db::TQuery& n = Nota();
    const std::string modelo = rtl::Trim(n.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString());
    // These three models are the ones that bring up the transport tab.
    auto transporte = [](const std::string& m) { return m == "57" || m == "63" || m == "67"; };
    if (!modelo.empty()) {
        Consulta m;
        m.Linha("SELECT /*PRG #1754*/ Descricao, id_modelo_documento_efd FROM KORVA_fis.modelo_documento_efd")
            .Linha("WHERE codigo = :codigo");
        m.ParamByName("CODIGO").SetAsString(modelo);
        m.Open();
        if (m.IsEmpty()) {
            // The old description and id are emptied before the refusal, so they cannot remain
            // beside a code they do not describe. The remembered model is not updated.
            n.FieldByName("DESCRICAO_MODELO_DOCUMENTO").SetAsString("");
            n.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
            Recusa("Modelo do Documento inválido ou não cadastrado!", vcl::mtWarning, DBEdtModeloDocumento);
        }
        n.FieldByName("DESCRICAO_MODELO_DOCUMENTO").SetValue(m.FieldByName("DESCRICAO").Value());
        n.FieldByName("ID_MODELO_DOCUMENTO_EFD").SetValue(m.FieldByName("ID_MODELO_DOCUMENTO_EFD").Value());
        configuraNotaEnergia();
        // The tabs are rearranged only when the model really changed, so passing through the edit
        // does not reset them.
        if (modelo != v_codigo_modelo_documento_old) {
            // With NFeEstorno at 1 the tab is shown for every model.
            if (!transporte(modelo) && NFeEstorno != 1) {
                tbsTransporte->SetTabVisible(false);
                // The freight fields are cleared only when a transport model is being left: going
                // from 57 to 55 empties them, going from 55 to another model without transport
                // does not touch them.
                if (transporte(v_codigo_modelo_documento_old))
                    Limpa(n, {"TIPO_FRETE", "ID_MODALIDADE_TRANSPORTE", "CODIGO_MODALIDADE_TRANSPORTE",
                               "DESCRICAO_MODALIDADE_TRANSP"});
            } else {
                tbsTransporte->SetTabVisible(true);
                controlaPainelTransporte();
                // the plate fields as this note's modality asks, not as the
                // note shown before left them while the tab was hidden
                exibePlacaVeiculo(n.FieldByName("UTILIZA_PLACA").AsInteger() == 1);
            }
            exibePageControlInferior();
        }
        sugereTransportadoraCTe();
        // Set after the comparisons above, which need the former model. An emptied model does not
        // come here, so typing the same one again later does not count as a change.
        v_codigo_modelo_documento_old = modelo;
    } else if (NotaEditando()) {
        n.FieldByName("DESCRICAO_MODELO_DOCUMENTO").SetAsString("");
        n.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
    }
    // The order matters: this call reads the model id written above and enables or disables the
    // key edit, and the next one tests whether that edit is enabled.
    ExibeChaveAcesso();
    atualizaConsultaChaveAcesso();
    // Clearing the remembered key forces a new consultation of the same key under the new model.
    if (PnConsultaChaveAcesso->Visible()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = "N";
        DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
    }
    // The error flag comes from the access-key consultation, which applies to model 55, so it must
    // not survive a change to another model.
    if (modelo != "55") ErroChaveAcessoSefaz = "N";
}

// Binds the model at the moment of opening. A query that is already open keeps the rows of the
// earlier model until it is reopened.
void TF_Nota_Entrada_Detalhe_Novo::Q_EspecieSerieBeforeOpen(db::TDataSet&) {
    Q_EspecieSerie->ParamByName("CODIGO").SetValue(Nota().FieldByName("CODIGO_MODELO_DOCUMENTO").Value());
}

// Lets the database format the series with the pattern of the model. With a pattern of 000, series
// 1 becomes 001; LTRIM removes the blank that TO_CHAR reserves for the sign. The series has to be
// numeric when the model has a pattern.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(rtl::TObject*) {
    db::TQuery& n = Nota();
    const std::string serie = n.FieldByName("SERIE").AsString();
    if (!Q_EspecieSerie->Active() || Q_EspecieSerie->FieldByName("FORMATO_SERIE").AsString().empty() || serie.empty())
        return;
    Consulta f;
    f.Linha("SELECT LTRIM(TO_CHAR(TO_NUMBER(:SERIE), EF.FORMATO_SERIE)) SERIE_FORMATADA")
        .Linha("  FROM KORVA_FIS.MODELO_DOCUMENTO_EFD EF WHERE EF.CODIGO = :CODIGO");
    f.ParamByName("SERIE").SetAsString(serie);
    f.ParamByName("CODIGO").SetValue(n.FieldByName("CODIGO_MODELO_DOCUMENTO").Value());
    f.Open();
    if (f.IsEmpty()) return;
    // The formatted series is written even when the note was only being viewed, which puts the
    // dataset into edit state.
    if (!NotaEditando()) n.Edit();
    n.FieldByName("SERIE").SetAsString(f.Fields(0).AsString());
}

void TF_Nota_Entrada_Detalhe_Novo::ExibeChaveAcesso() {
    db::TQuery& n = Nota();
    // A null model id skips the lookup and leaves a null variant, which the test below takes as
    // not electronic.
    const rtl::Variant eletronico =
        n.FieldByName("ID_MODELO_DOCUMENTO_EFD").IsNull()
            ? rtl::Variant()
            : U_KORVA::RetornaCampo("KORVA_FIS.MODELO_DOCUMENTO_EFD", "ELETRONICO", "ID_MODELO_DOCUMENTO_EFD", "",
                                    n.FieldByName("ID_MODELO_DOCUMENTO_EFD").Value());
    // The key can be typed only when IMPRIME_NOTA is 0 and the model is marked electronic. The
    // grey colour shows the disabled state.
    const bool habilita = n.FieldByName("IMPRIME_NOTA").AsInteger() == 0 && !eletronico.IsNullOrEmpty() &&
                          eletronico.AsInteger() == 1;
    DBEdit_ChaveAcessoNFe->SetEnabled(habilita);
    DBEdit_ChaveAcessoNFe->Color = habilita ? vcl::clWindow : vcl::clMenu;
}

bool TF_Nota_Entrada_Detalhe_Novo::consultaChaveAcessoSefazAtiva() {
    db::TQuery& n = Nota();
    // Testing the model first saves the parameter query for the other models.
    if (rtl::Trim(n.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString()) != "55") return false;
    Consulta p;
    p.Linha("select nvl(consulta_chave_acesso_sefaz,0)consulta_chave_acesso_sefaz ")
        .Linha("  from KORVA_MAT.NOTA_ENTRADA_PARAMETROS")
        .Linha(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    p.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
    p.Open();
    // A company without a parameter row counts as switched off, just like a null or 0 parameter.
    return !p.IsEmpty() && p.FieldByName("consulta_chave_acesso_sefaz").AsInteger() > 0;
}

void TF_Nota_Entrada_Detalhe_Novo::atualizaConsultaChaveAcesso() {
    // Everything is switched off first, so the result of an earlier key does not stay on screen.
    // Turning the timer off and on again also starts its interval afresh.
    LblResultadoSefaz->SetVisible(false);
    LblResultadoSefaz->SetCaption("");
    TimerSefaz->SetEnabled(false);
    // The key edit must already have its final enabled state, so ExibeChaveAcesso has to run
    // before this whenever the model changes.
    const bool mostra = consultaChaveAcessoSefazAtiva() && DBEdit_ChaveAcessoNFe->Enabled() && auxT == 0 &&
                        Nota().FieldByName("IMPORTADA").AsInteger() == 0;
    PnConsultaChaveAcesso->SetVisible(mostra);
    if (mostra) TimerSefaz->SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(rtl::TObject*) {
    db::TQuery& n = Nota();
    const std::string chave = rtl::Trim(n.FieldByName("CHAVE_ACESSO_NFE").AsString());
    // An empty key or an imported note needs no consultation, and an error left from an earlier
    // key is withdrawn.
    if (chave.empty() || n.FieldByName("IMPORTADA").AsInteger() == 1) {
        ErroChaveAcessoSefaz = "N";
        return;
    }
    SBSinconizaSEFAZ->SetEnabled(true);
    SBConsultaSEFAZ->SetEnabled(true);
    // Refreshes the visibility of the panel, which the next test uses as the sign that
    // consultation applies to this note.
    atualizaConsultaChaveAcesso();
    // Leaving the edit twice with the same key consults once. Handlers that want a repeat clear
    // v_ChaveAcessoNfe before calling here.
    if (PnConsultaChaveAcesso->Visible() && chave != v_ChaveAcessoNfe) {
        SincronizaTecnoSpeed = 0;
        consultaNotaRepositorio();
    }
    // Stored after the consultation, so if that throws, the key still counts as new on the next
    // exit.
    v_ChaveAcessoNfe = chave;
}

// ---- origin note, property, currency, requester, reception ----------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(rtl::TObject*) {
    db::TQuery& n = Nota();
    if (dbNFOrigem->CanFocus()) dbNFOrigem->SetFocus();
    const std::string empresa = Numero(n.FieldByName("CODIGO_EMPRESA").Value());
    std::string sql;
    // Both selects start with note number, series and partner and have the note's key in fifth
    // place. The search call and the Fields indexes below depend on these positions. The outer
    // joins keep notes that have only one kind of partner.
    if (!ClienteNoModo()) {
        sql = "SELECT n.nota_entrada \"N° NF\", n.serie \"Série\", NVL(n.codigo_fornecedor,n.codigo_cliente) \"Fornecedor\","
              " NVL(f.razao_social,cl.razao_social) \"Razão Social\", n.sequencial_nota_entrada \"Chave NF\","
              " NVL(f.cgc,cl.cgc) \"CGC\""
              " FROM KORVA_MAT.NOTA_ENTRADA n, KORVA_MAT.CATEGORIA_NOTA_ENTRADA c, KORVA_MAT.FORNECEDOR f, KORVA_FIN.CLIENTE cl"
              " WHERE c.sequencial_categoria_entrada = n.sequencial_categoria_entrada"
              " and f.codigo_fornecedor(+) = n.codigo_fornecedor and cl.codigo_cliente(+) = n.codigo_cliente"
              " and n.codigo_empresa = " + empresa;
        // Without a partner on the note, all notes of the company are offered; with one, only that
        // partner's.
        if (!n.FieldByName("CODIGO_FORNECEDOR").IsNull())
            sql += " and NVL(f.CODIGO_FORNECEDOR,cl.CODIGO_CLIENTE) = " +
                   Literal(Numero(n.FieldByName("CODIGO_FORNECEDOR").Value()));
    } else {
        sql = "SELECT n.nota_entrada \"N° NF\", n.serie \"Série\", nvl(n.codigo_cliente,n.codigo_fornecedor) \"Cliente\","
              " nvl(cli.razao_social, f.razao_social) \"Razão Social\", n.sequencial_nota_entrada \"Chave NF\""
              " FROM KORVA_MAT.NOTA_ENTRADA n, KORVA_MAT.CATEGORIA_NOTA_ENTRADA c, KORVA_MAT.FORNECEDOR f, KORVA_FIN.CLIENTE cli"
              " WHERE c.sequencial_categoria_entrada = n.sequencial_categoria_entrada"
              " and f.codigo_fornecedor(+) = n.codigo_fornecedor and cli.codigo_cliente(+) = n.codigo_cliente"
              " and n.codigo_empresa = " + empresa;
        if (!n.FieldByName("CODIGO_CLIENTE").IsNull())
            sql += " and nvl(cli.CODIGO_CLIENTE,f.CODIGO_FORNECEDOR) = " +
                   Literal(Numero(n.FieldByName("CODIGO_CLIENTE").Value()));
    }
    const rtl::Variant chave = Pesquisa5(sql, 5, 1, 1);
    if (chave.IsNullOrEmpty()) return;
    Consulta o;
    // The search returns just the key, so the same select is run again for that one note to get
    // the other columns. Appending a condition works because the text ends inside its WHERE
    // clause; an ORDER BY added above would break it.
    o.Linha(sql).Linha(" and n.sequencial_nota_entrada = " + Numero(chave));
    o.Open();
    if (o.IsEmpty()) return;
    if (!NotaEditando()) n.Edit();
    n.FieldByName("NOTA_COMPLEMENTO").SetValue(o.Fields(0).Value());
    n.FieldByName("SERIE_COMPLEMENTO").SetValue(o.Fields(1).Value());
    // In customer mode the code is read from the origin note itself, because the third column
    // falls back to the supplier code when that note has no customer.
    if (ClienteNoModo())
        n.FieldByName("CODIGO_CLIENTE").SetValue(
            U_KORVA::RetornaCampo("KORVA_MAT.NOTA_ENTRADA", "CODIGO_CLIENTE", "SEQUENCIAL_NOTA_ENTRADA", "", chave));
    else
        n.FieldByName("CODIGO_FORNECEDOR").SetValue(o.Fields(2).Value());
    // Loads the partner of the origin note as if its code had been typed.
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(rtl::TObject*) {
    db::TQuery& n = Nota();
    if (DBEdit32->CanFocus()) DBEdit32->SetFocus();
    const bool cliente = ClienteNoModo();
    // The properties are found through the partner's entity, so the table joined depends on the
    // mode while the columns stay the same.
    const std::string sql =
        std::string("SELECT p.id_propriedade_rural \"Código\", p.Inscricao_Produtor \"Inscrição\", p.Descricao \"Nome\","
                    " p.Endereco \"Endereço\" FROM KORVA_VEN.V_PROPRIEDADE_RURAL p, ") +
        (cliente ? "KORVA_FIN.CLIENTE c WHERE p.id_entidade = c.id_entidade AND c.codigo_cliente = " +
                       Numero(n.FieldByName("CODIGO_CLIENTE").Value())
                 : "KORVA_MAT.FORNECEDOR f WHERE p.id_entidade = f.id_entidade AND f.codigo_fornecedor = " +
                       Numero(n.FieldByName("CODIGO_FORNECEDOR").Value()));
    const rtl::Variant v = Pesquisa5(sql, 1, 4, 1);
    if (v.IsNullOrEmpty()) return;
    n.FieldByName("ID_PROPRIEDADE_RURAL").SetValue(v);
    DBEdit32Exit(DBEdit32);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(rtl::TObject*) {
    if (!NotaEditando()) return;
    db::TQuery& n = Nota();
    // An emptied code takes its description with it; the state on the note is not changed here.
    if (n.FieldByName("ID_PROPRIEDADE_RURAL").IsNull()) {
        n.FieldByName("DESC_PROPRIEDADE_RURAL").Clear();
        return;
    }
    Consulta p;
    p.Linha("SELECT /*PRG #6753*/ p.*, c.uf FROM KORVA_VEN.V_PROPRIEDADE_RURAL p, KORVA_FIN.CEP cep, KORVA_FIN.CIDADE c")
        .Linha(" WHERE p.CEP = cep.cep(+) AND cep.codigo_cidade = c.id_cidade(+)")
        .Linha("   AND p.id_propriedade_rural = :id_propriedade_rural");
    p.ParamByName("ID_PROPRIEDADE_RURAL").SetValue(n.FieldByName("ID_PROPRIEDADE_RURAL").Value());
    p.Open();
    if (p.IsEmpty()) return;
    // Same rule as on leaving the partner: the state of the property takes the place of the
    // partner's state.
    n.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(p.FieldByName("UF").Value());
    n.FieldByName("DESC_PROPRIEDADE_RURAL").SetValue(p.FieldByName("DESCRICAO").Value());
}

void TF_Nota_Entrada_Detalhe_Novo::b_moedaClick(rtl::TObject*) {
    if (DBEdit31->CanFocus()) DBEdit31->SetFocus();
    const rtl::Variant v =
        PesquisaGlobal("SELECT descricao \"Descrição\", codigo_indice \"Código\" FROM KORVA_FIN.INDICE", 2, false);
    if (v.IsNullOrEmpty()) return;
    Nota().FieldByName("CODIGO_INDICE").SetValue(v);
    DBEdit31Exit(DBEdit31);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit(rtl::TObject*) {
    if (!NotaEditando()) return;
    db::TQuery& n = Nota();
    // An empty currency code writes a null description without a lookup, so the old name does not
    // remain.
    n.FieldByName("DESCRICAO_INDICE").SetValue(
        n.FieldByName("CODIGO_INDICE").IsNull()
            ? rtl::Variant()
            : U_KORVA::RetornaCampo("KORVA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "",
                                    n.FieldByName("CODIGO_INDICE").Value()));
}

void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(rtl::TObject*) {
    if (DBEdit11->CanFocus()) DBEdit11->SetFocus();
    // The final true goes together with the :wordsearch parameter in the SQL; the company and
    // currency searches have no such parameter and pass false.
    const rtl::Variant v = PesquisaGlobal("SELECT f.nome \"Nome\", f.codigo_funcionario \"Código\""
                                          " FROM KORVA_RH.FUNCIONARIO f, KORVA_VEN.V_ENTIDADE e"
                                          " WHERE e.id_entidade = f.id_entidade\n"
                                          "and f.nome like :wordsearch",
                                          2, true);
    if (v.IsNullOrEmpty()) return;
    Nota().FieldByName("CODIGO_FUNCIONARIO").SetValue(v);
    DBEdit11Exit(DBEdit11);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(rtl::TObject*) {
    db::TQuery& n = Nota();
    if (!NotaEditando()) return;
    Consulta f;
    f.Linha("SELECT NOME, ID_ENTIDADE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO");
    f.ParamByName("CODIGO").SetValue(n.FieldByName("CODIGO_FUNCIONARIO").Value());
    f.Open();
    // An unknown or empty code gives a null name and no message. The refusal further down concerns
    // a requester who exists but whose entity is inactive.
    n.FieldByName("NOME").SetValue(f.IsEmpty() ? rtl::Variant() : f.FieldByName("NOME").Value());
    if (!f.IsEmpty() && !f.FieldByName("NOME").IsNull() &&
        U_KORVA::EntidadeAtiva(f.FieldByName("ID_ENTIDADE").AsFloat()) == 0)
        Recusa("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               vcl::mtError, DBEdit11);
}

// Builds the list of receptions for the note's company and supplier that no inbound note has yet
// taken up by number and series. The text ends inside the WHERE clause, so that DBEdit16Exit can
// append its own condition.
std::string TF_Nota_Entrada_Detalhe_Novo::SqlRecepcoes(bool livres) {
    db::TQuery& n = Nota();
    const rtl::Variant entidade = U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", "",
                                                        n.FieldByName("CODIGO_FORNECEDOR").Value());
    std::string sql =
        "select r.id_recepcao_produto \"Código Recepção\", r.data_recepcao \"Data\", r.numero_romaneio \"Nº Romaneio\""
        "  from korva_ven.recepcao_produto r"
        " where not exists (select 1 from korva_mat.nota_entrada n where n.nota_entrada = r.numero_nota_entrada"
        "                      and n.serie = r.serie)";
    // Also leaves out receptions linked by id to another note. The note's own key is excepted, so
    // its own link does not count against it.
    if (livres)
        sql += "   and not exists (select 1 from korva_mat.nota_entrada ne where ne.id_recepcao_produto = r.id_recepcao_produto"
               "                      and ne.sequencial_nota_entrada <> " + Numero(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()) + ")";
    sql += "   and r.codigo_empresa = " + Numero(n.FieldByName("CODIGO_EMPRESA").Value()) +
           "     and r.id_entidade     = " + Numero(entidade);
    return sql;
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click(rtl::TObject*) {
    // The search offers unlinked receptions only; the exit handler then checks the picked one
    // again.
    const rtl::Variant v = Pesquisa5(SqlRecepcoes(true), 1, 1, 1);
    if (v.IsNullOrEmpty()) return;
    Nota().FieldByName("ID_RECEPCAO_PRODUTO").SetValue(v);
    DBEdit16Exit(DBEdit16);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(rtl::TObject*) {
    db::TQuery& n = Nota();
    db::TField& rec = n.FieldByName("ID_RECEPCAO_PRODUTO");
    // An empty reception is allowed and is not checked.
    if (rec.IsNull() || !NotaEditando()) return;
    // A reception linked to another note is refused for a new note or a
    // changed value (a note that had none has changed too).
    const bool livres = NotaInserindo() || rtl::VarToStr(rec.Value()) != rtl::VarToStr(rec.OldValue());
    Consulta r;
    r.Linha(SqlRecepcoes(livres)).Linha("   and r.id_recepcao_produto = " + Numero(rec.Value()));
    r.Open();
    // One refusal covers several cases: an unknown id, another company or supplier, or a reception
    // already taken. The field is emptied first so that the refused id does not remain.
    if (r.IsEmpty()) {
        rec.Clear();
        Recusa("Recepção do Produto não informada no Sistema!", vcl::mtWarning, DBEdit16);
    }
}

// ---- occurrence bulletins ---------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::PreencherDados(bool Adiciona, double BO) {
    db::TQuery& n = Nota();
    // In the query below each product and price is truncated to cents before adding up: 1.237 kg
    // at 3.50 is 4.3295 and counts as 4.32. Products measured in KG, or without a unit, are valued
    // by weight, the others by quantity.
    Consulta q;
    // The bulletin's own customer (a branch may return goods of an order
    // placed by its head office), and the outbound notes of its order billed
    // to that customer.
    q.Linha("SELECT NS.NOTA_SAIDA, B.SEQUENCIAL_PEDIDO, C.CODIGO_CLIENTE, SUM(V.VALOR) TOTAL_PRODUTOS")
        .Linha("  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_FIN.CLIENTE C, KORVA_MAT.NOTA_SAIDA NS,")
        .Linha("       (SELECT I.ID_BOLETIM_OCORRENCIA_DEV,")
        .Linha("               TRUNC(SUM(DECODE(NVL(PR.CODIGO_UNIDADE_MEDIDA,'KG'),'KG',I.PESO,I.QUANTIDADE)) *")
        .Linha("                     I.VALOR_UNITARIO, 2) VALOR")
        .Linha("          FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I, KORVA_VEN.PRODUTO PR")
        .Linha("         WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO")
        .Linha("         GROUP BY I.ID_BOLETIM_OCORRENCIA_DEV, I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO,")
        .Linha("                  PR.CODIGO_UNIDADE_MEDIDA) V")
        .Linha(" WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV")
        .Linha("   AND V.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV")
        .Linha("   AND C.CODIGO_CLIENTE = B.CODIGO_CLIENTE")
        .Linha("   AND NS.SEQUENCIAL_PEDIDO(+) = B.SEQUENCIAL_PEDIDO")
        .Linha("   AND NS.CODIGO_CLIENTE(+) = B.CODIGO_CLIENTE")
        .Linha(" GROUP BY NS.NOTA_SAIDA, B.SEQUENCIAL_PEDIDO, C.CODIGO_CLIENTE");
    q.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").SetValue(BO);
    q.Open();
    // When the order has several outbound notes, each note number has its own row with the
    // bulletin's total. Reading the first row is therefore enough, and summing the rows would
    // count the goods more than once.
    const double total = q.IsEmpty() ? 0.0 : Num(q, "TOTAL_PRODUTOS");
    if (!NotaEditando()) n.Edit();
    // A further bulletin adds to the total. The first one sets customer, date and total, and a
    // removed one is subtracted: 100.00, then 50.00 more gives 150.00, and taking the first away
    // leaves 50.00.
    if (Adiciona && Tem(Q_BO)) {
        n.FieldByName("TOTAL_PRODUTOS").SetAsFloat(Num(n, "TOTAL_PRODUTOS") + total);
    } else if (Adiciona) {
        n.FieldByName("CODIGO_CLIENTE").SetValue(q.IsEmpty() ? rtl::Variant() : q.FieldByName("CODIGO_CLIENTE").Value());
        // Loads the customer's details through the normal partner exit, with DBEdit1 as sender so
        // that the code is the key.
        DBEdit1Exit(DBEdit1);
        if (n.FieldByName("DATA_EMISSAO").IsNull())
            n.FieldByName("DATA_EMISSAO").SetAsDateTime(rtl::TDateTime(rtl::Trunc(U_KORVA::RetornaDataServidor())));
        // Assigned rather than added, so a product total already on the note is replaced by that
        // of the first bulletin.
        n.FieldByName("TOTAL_PRODUTOS").SetAsFloat(total);
    } else {
        n.FieldByName("TOTAL_PRODUTOS").SetAsFloat(Num(n, "TOTAL_PRODUTOS") - total);
    }
    // The note's total follows the product total in all three cases and overwrites whatever value
    // stood there.
    n.FieldByName("VALOR_TOTAL").SetAsFloat(Num(n, "TOTAL_PRODUTOS"));
}

// ---- F3 and the events -----------------------------------------------------------------------

vcl::TSpeedButton* TF_Nota_Entrada_Detalhe_Novo::botaoDaTecla(rtl::TObject* Sender) const {
    if (Sender == DBEdit1 || Sender == DBEdtCNPJPessoa) return b_fornecedor;
    if (Sender == DBEdit5) return b_empresa;
    if (Sender == DBEdit31) return b_moeda;
    if (Sender == dbNFOrigem) return b_NF_Origem;
    if (Sender == DBEdit32) return b_propriedade;
    if (Sender == DBEdit11) return b_solicitante;
    if (Sender == DBEdit28) return b_categoria;
    if (Sender == DBContaCorrente) return SbtContaCorrente;
    if (Sender == DBE_ComissaoEntidade) return b_comissaoentidade;
    if (Sender == edtContrato) return btnContrato;
    if (Sender == edtParcela) return btnParcela;
    if (Sender == DBEdit13) return b_transportadora;
    if (Sender == DBEdit17) return b_modalidade;
    if (Sender == DBEdit19) return btnCidadeOrigem;
    if (Sender == DBEdit22) return btnCidadeDestino;
    return nullptr;
}

void TF_Nota_Entrada_Detalhe_Novo::TeclaPesquisa(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    if (Key != vcl::VK_F3) return;
    // Goes through the button's own click, so F3 does the same as the mouse and a disabled button
    // blocks both. A control without a pair does nothing.
    if (vcl::TSpeedButton* b = botaoDaTecla(Sender))
        if (b->Enabled()) b->Click();
}

// Connects the header's controls to their handlers. The handlers depend on one another through
// these events, for instance the stored old values on OnEnter, so it has to run before the user
// reaches the controls.
void TF_Nota_Entrada_Detalhe_Novo::LigaCabecalho() {
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // Both partner edits share these two handlers, so the old values are stored whichever of them
    // is entered first.
    for (vcl::TDBEdit* e : {DBEdit1, DBEdtCNPJPessoa}) {
        e->OnChange = rtl::Bind(this, &Self::DBEdit1Change);
        e->OnEnter = rtl::Bind(this, &Self::DBEdit1Enter);
    }
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    DBEdtCNPJPessoa->OnExit = rtl::Bind(this, &Self::DBEdtCNPJPessoaExit);
    b_fornecedor->OnClick = rtl::Bind(this, &Self::b_fornecedorClick);
    edtCodTransparente->OnEnter = rtl::Bind(this, &Self::edtCodTransparenteEnter);
    edtCNPJTransparente->OnEnter = rtl::Bind(this, &Self::edtCNPJTransparenteEnter);
    edtCodTransparente->OnExit = rtl::Bind(this, &Self::edtCodTransparenteExit);
    edtCNPJTransparente->OnExit = rtl::Bind(this, &Self::edtCodTransparenteExit);
    b_empresa->OnClick = rtl::Bind(this, &Self::b_empresaClick);
    DBEdit5->OnExit = rtl::Bind(this, &Self::DBEdit5Exit);
    DBDateEdit1->OnEnter = rtl::Bind(this, &Self::DBDateEdit1Enter);
    DBDateEdit1->OnExit = rtl::Bind(this, &Self::DBDateEdit1Exit);
    dbDataEmissao->OnEnter = rtl::Bind(this, &Self::dbDataEmissaoEnter);
    DBEdtModeloDocumento->OnExit = rtl::Bind(this, &Self::DBEdtModeloDocumentoExit);
    DBEdit3->OnExit = rtl::Bind(this, &Self::DBEdit3Exit);
    DBEdit_ChaveAcessoNFe->OnExit = rtl::Bind(this, &Self::DBEdit_ChaveAcessoNFeExit);
    b_NF_Origem->OnClick = rtl::Bind(this, &Self::b_NF_OrigemClick);
    b_propriedade->OnClick = rtl::Bind(this, &Self::b_propriedadeClick);
    DBEdit32->OnExit = rtl::Bind(this, &Self::DBEdit32Exit);
    b_moeda->OnClick = rtl::Bind(this, &Self::b_moedaClick);
    DBEdit31->OnExit = rtl::Bind(this, &Self::DBEdit31Exit);
    b_solicitante->OnClick = rtl::Bind(this, &Self::b_solicitanteClick);
    DBEdit11->OnExit = rtl::Bind(this, &Self::DBEdit11Exit);
    SpeedButton7->OnClick = rtl::Bind(this, &Self::SpeedButton7Click);
    // Both buttons open the same reception search.
    SpeedButton5->OnClick = rtl::Bind(this, &Self::SpeedButton7Click);
    DBEdit16->OnExit = rtl::Bind(this, &Self::DBEdit16Exit);
    DBEdit28->OnExit = rtl::Bind(this, &Self::DBEdit28Exit);
    b_categoria->OnClick = rtl::Bind(this, &Self::b_categoriaClick);
    for (vcl::TDBEdit* e : {DBEdit1, DBEdtCNPJPessoa, DBEdit5, DBEdit31, dbNFOrigem, DBEdit32, DBEdit11, DBEdit28})
        e->OnKeyDown = rtl::Bind(this, &Self::TeclaPesquisa);
}

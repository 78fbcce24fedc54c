#include "inbound/items/detail/Item.h"

#include "db/Fields.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "db/Query.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/taxrules/U_NotaEntradaCustoMedio.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

namespace inbound_item {

db::TQuery& Nota() {
    if (F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Q_Nota_Entrada) return *F_Nota_Entrada_Novo->Q_Nota_Entrada;
    return *F_Nota_Entrada_Detalhe_Novo->MainTable;
}

bool Travado(const vcl::TDBEdit* campo) { return !campo->Enabled() || campo->ReadOnly; }

bool CstMonofasica(const std::string& cst) { return U_NotaEntradaCustoMedio::SituacaoMonofasica(cst); }

double PaisEmpresa() {
    TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
    if (ws && ws->Q_ConfigKorva->Active()) return Numero(*ws->Q_ConfigKorva, "CODIGO_PAIS_EMPRESA");
    return Numero(U_KORVA::RetornaConfiguracao("codigo_pais_empresa"));
}

double Numero(const rtl::Variant& v) {
    if (v.IsNullOrEmpty()) return 0;
    try {
        return v.AsFloat();
    } catch (const rtl::Exception&) {
        return 0;
    }
}

std::string CodigoNumerico(const db::TDataSet& d, const char* campo) { return rtl::FloatToStr(Numero(d, campo)); }

double Numero(const db::TDataSet& d, const char* campo) {
    const db::TField* f = d.FindField(campo);
    return f ? Numero(f->Value()) : 0;
}

std::string Texto(const db::TDataSet& d, const char* campo) {
    const db::TField* f = d.FindField(campo);
    return f ? f->AsString() : std::string();
}

rtl::Variant ValorOuZero(const db::TDataSet& d, const char* campo) {
    const db::TField* f = d.FindField(campo);
    return !f || f->IsNull() ? rtl::Variant(0) : f->Value();
}

rtl::Variant CampoCategoriaNota(const char* campo) {
    return U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA /*PRG #1757*/", campo, "SEQUENCIAL_CATEGORIA_ENTRADA",
                                 "", Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
}

bool Vazio(const db::TDataSet& d, const char* campo) { return rtl::Trim(Texto(d, campo)).empty(); }

bool Iguais(const rtl::Variant& a, const rtl::Variant& b) { return rtl::VarToStr(a) == rtl::VarToStr(b); }

bool SituacaoEm(const db::TDataSet& nota, std::initializer_list<const char*> letras) {
    const std::string s = Texto(nota, "SITUACAO");
    if (s.empty()) return false;
    for (const char* l : letras)
        if (s[0] == l[0]) return true;
    return false;
}

void ResetaCaixa(vcl::TCustomCheckBox* caixa) {
    if (!caixa) return;
    if (caixa->Checked())
        caixa->SetChecked(false);
    else if (caixa->OnClick)
        caixa->OnClick(caixa);
}

void ResetaCaixas(std::initializer_list<vcl::TDBCheckBox*> caixas, std::initializer_list<vcl::TDBCheckBox*> ordem) {
    for (vcl::TDBCheckBox* o : ordem)
        for (vcl::TDBCheckBox* c : caixas)
            if (c == o) ResetaCaixa(c);
}

const char* const kSqlSituacoesIcms =
    "SELECT /*PRG #1757*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\""
    " FROM KORVA_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO";

const char* const kSqlFornecedoresAtivos =
    "SELECT /*PRG #1754*/ codigo_fornecedor \"Código\", razao_social \"Razão Social\", cgc \"CGC\","
    " nome_fantasia \"Fantasia\" FROM KORVA_MAT.FORNECEDOR WHERE SITUACAO = 'A' ORDER BY razao_social";

FornecedorAtivo BuscaFornecedorAtivo(const rtl::Variant& codigo) {
    FornecedorAtivo r;
    if (codigo.IsNullOrEmpty()) return r;
    foundation_detail::Consulta c;
    c.Linha("SELECT /*PRG #1754*/ codigo_fornecedor, Razao_Social, ID_ENTIDADE FROM KORVA_MAT.Fornecedor")
        .Linha("WHERE (codigo_fornecedor = :codigo_fornecedor) AND SITUACAO = 'A' ");
    c.ParamByName("codigo_fornecedor").SetValue(codigo);
    c.Open();
    if (c.IsEmpty()) return r;
    r.RazaoSocial = c.FieldByName("RAZAO_SOCIAL").Value();
    r.IdEntidade = c.FieldByName("ID_ENTIDADE").Value();
    return r;
}

void LigaF3(vcl::TWinControl* edit, vcl::TSpeedButton* botao) {
    edit->OnKeyDown = [botao](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
        if (Key == 114 && botao->Enabled()) botao->Click();
    };
}

void Foca(vcl::TWinControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

bool PesquisaCodigo(db::TDataSet& i, vcl::TWinControl* edit, const char* coluna, const std::string& sql,
                    int resultado, int padrao) {
    Foca(edit);
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    const rtl::Variant r = F_PesquisaGlobal2->Open(sql, resultado, padrao, 1, pgWordSearch);
    if (r.IsNull()) return false;
    if (i.State() == db::dsBrowse) i.Edit();
    i.FieldByName(coluna).SetValue(r);
    return true;
}

oraemu::Decimal Valor(const db::TDataSet& d, const char* campo) {
    const db::TField* f = d.FindField(campo);
    return f && !f->IsNull() ? U_Geral::Exato(f->AsFloat()) : oraemu::Decimal();
}

void Reverifica(TF_Nota_Entrada_Detalhe_Item_Novo& t, const Chaves& c) {
    const db::TDataSet& i = *t.MainTable;
    t.verifica_situacao(Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"), Texto(i, "SITUACAO_TRIBUTARIA_IPI"),
                        Texto(i, "SITUACAO_TRIBUTARIA_PIS"), false, c.bICMS, c.vICMS, c.bIPI, c.vIPI, c.bPC, c.bISS,
                        c.vPIS, c.vCOF, c.vISS, c.DES);
}

bool Livre(const vcl::TDBCheckBox* c) { return !c || !c->Checked(); }

void Habilita(vcl::TWinControl* c, bool habilita) {
    if (!c) return;
    c->SetEnabled(habilita);
    c->Color = habilita ? vcl::clWindow : vcl::clMenu;
}

void NaTela(vcl::TCustomForm& form, int margem) {
    const int largura = vcl::Screen->Width, altura = vcl::Screen->Height;
    if (form.Left < 0) form.Left = 0;
    if (form.Top < 0) form.Top = 0;
    if (form.Left + form.Width > largura) form.Left = largura - form.Width;
    if (form.Top + form.Height > altura - margem) form.Top = altura - form.Height - margem;
}

}  // namespace inbound_item

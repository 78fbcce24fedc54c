#include "inbound/xmlimport/Comum.h"

#include <memory>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Geral.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "rtl/Exception.h"

namespace xmlimport_detail {

void Campos(db::TDataSet& Tabela, std::initializer_list<Campo> Lista) {
    for (const Campo& c : Lista) {
        std::unique_ptr<db::TField> f = db::CreateField(c.Tipo, c.Tamanho);
        f->SetFieldName(c.Nome);
        f->SetName(Tabela.Name() + c.Nome);
        if (c.Calculado) f->FieldKind = db::fkCalculated;
        if (c.Formato) {
            if (auto* n = dynamic_cast<db::TNumericField*>(f.get())) n->DisplayFormat = c.Formato;
        }
        Tabela.AdoptField(std::move(f));
    }
}

db::TQuery* Consulta(rtl::TComponent* Dono, const char* Nome, std::initializer_list<const char*> Linhas) {
    db::TQuery* q = vcl::Make<db::TQuery>(Dono, Nome);
    q->SetDatabaseName("Data_Base");
    for (const char* l : Linhas) q->SQL().Add(l);
    return q;
}

void PoeSQL(db::TQuery& q, std::initializer_list<std::string> Linhas) {
    q.Close();
    q.SQL().Clear();
    for (const std::string& l : Linhas) q.SQL().Add(l);
}

oraemu::Decimal NumeroCampo(const db::TDataSet& d, const char* Campo) {
    return oraemu::Decimal::Of(d.FieldByName(Campo).AsFloat());
}
std::string TextoCampo(const db::TDataSet& d, const char* Campo) { return rtl::Trim(d.FieldByName(Campo).AsString()); }
std::string TresDigitos(const std::string& Codigo) {
    const int n = rtl::Length(Codigo);
    return n >= 3 ? Codigo : std::string(3 - n, '0') + Codigo;
}

oraemu::Decimal ValorXML(std::string_view Texto) {
    // The workstation's reading raises the error a typed amount would.
    const double v = rtl::StrToFloat(U_Geral::TrocaCaractere(Texto, U'.', U','));
    if (auto d = oraemu::Decimal::Parse(rtl::Trim(Texto))) return *d;
    return oraemu::Decimal::Of(v);
}

std::string DataXML(std::string_view Texto) {
    return rtl::Copy(Texto, 9, 2) + "/" + rtl::Copy(Texto, 6, 2) + "/" + rtl::Copy(Texto, 1, 4);
}

rtl::TDateTime Data(const std::string& Texto) { return rtl::StrToDate(Texto); }

std::string TextoFilho(const xmldom::IXMLNodePtr& No, std::string_view Nome) {
    if (!No) return "";
    const rtl::Variant v = No->ChildValues(Nome);
    return v.IsNullOrEmpty() ? std::string() : v.AsString();
}

xmldom::IXMLNodePtr PrimeiroFilho(const xmldom::IXMLNodePtr& No, std::string_view Nome) {
    if (!No) return nullptr;
    xmldom::IXMLNodeListPtr filhos = No->ChildNodes();
    for (int i = 0; i < filhos->Count(); ++i) {
        xmldom::IXMLNodePtr n = filhos->Nodes(i);
        if (n->NodeType() == xmldom::ntElement && n->LocalName() == Nome) return n;
    }
    return nullptr;
}

xmldom::IXMLNodePtr ProximoElemento(const xmldom::IXMLNodePtr& No) {
    for (xmldom::IXMLNodePtr n = No ? No->NextSibling() : nullptr; n; n = n->NextSibling())
        if (n->NodeType() == xmldom::ntElement) return n;
    return nullptr;
}

rtl::Variant Pesquisa(rtl::TComponent* Dono, const std::string& SQL, int CampoPadrao, int OperadorPadrao,
                      const ValoresPesquisa& Valores) {
    auto* f = vcl::CreateForm<TF_PesquisaGlobal5>(Dono);
    std::unique_ptr<TF_PesquisaGlobal5, void (*)(TF_PesquisaGlobal5*)> guarda(f, [](TF_PesquisaGlobal5* p) { p->Free(); });
    for (const auto& [nome, valor] : Valores) f->Parametros.CreateParam(db::ftUnknown, nome).SetValue(valor);
    return f->Open(SQL, 1, CampoPadrao, OperadorPadrao, pgWordSearch);
}

std::string OrdensListadas(const rtl::TStringList& Linhas, ValoresPesquisa& Valores) {
    std::string lista;
    for (int i = 0; i < Linhas.Count(); ++i) {
        const std::string ordem = rtl::Trim(Linhas[i]);
        if (ordem.empty()) continue;
        const std::string nome = "ORDEM" + std::to_string(Valores.size());
        lista += (lista.empty() ? ":" : ", :") + nome;
        Valores.emplace_back(nome, rtl::Variant(ordem));
    }
    return lista;
}

bool Editando(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

void EmEdicao(db::TDataSet& d) {
    if (!Editando(d)) d.Edit();
}

std::string CFOPInvalido(const std::string& Cfop, char Exigido) {
    static const char* const ambito[] = {"Dentro do Estado", "Fora do Estado", "em Exportação"};
    return "O CFOP informado " + Cfop +
           " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização " +
           ambito[Exigido - '1'] + "! Por favor, verifique!";
}

void RecusaCaixa(const std::string& Texto, const std::string& Titulo, vcl::TWinControl* Foco) {
    vcl::Application->MessageBox(Texto, Titulo, vcl::MB_ICONINFORMATION);
    if (Foco && Foco->CanFocus()) Foco->SetFocus();
    rtl::Abort();
}

void RecusaAviso(const std::string& Texto) {
    vcl::MessageDlg(Texto, vcl::mtWarning, {vcl::mbOK});
    rtl::Abort();
}

void RecusaErro(const std::string& Texto) {
    vcl::MessageDlg(Texto, vcl::mtError, {vcl::mbOK});
    rtl::Abort();
}

std::string SemMenosUm(const std::string& Texto) { return rtl::StringReplace(Texto, "-1", "", {rtl::rfReplaceAll}); }

oraemu::Decimal Dec(const db::TField& f) { return oraemu::Decimal::Of(f.AsFloat()); }

std::string Primeiro(db::TQuery& q, const char* Campo) {
    return q.IsEmpty() ? std::string() : q.FieldByName(Campo).AsString();
}

}  // namespace xmlimport_detail

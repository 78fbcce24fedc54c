-- Earlier transport documents of a CT-e without trip order, by key.
CREATE TABLE KORVA_FIS.CTE_DOCANTERIOR (
  ID_CTE_DOCANTERIOR  NUMBER NOT NULL PRIMARY KEY,
  ID_CTE              NUMBER NOT NULL,
  CHAVE_ACESSO        VARCHAR2(44)
);

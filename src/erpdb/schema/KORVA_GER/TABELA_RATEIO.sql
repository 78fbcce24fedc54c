-- Apportionment tables: a title's value spread by percentages.
CREATE TABLE KORVA_GER.TABELA_RATEIO (
  ID_TABELA_RATEIO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO         VARCHAR2(100)
);

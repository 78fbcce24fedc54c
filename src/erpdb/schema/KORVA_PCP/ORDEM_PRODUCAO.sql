-- Production orders of a production table: the product the order makes.
CREATE TABLE KORVA_PCP.ORDEM_PRODUCAO (
  ID_ORDEM_PRODUCAO   NUMBER NOT NULL PRIMARY KEY,
  ID_TABELA_PCP       NUMBER,
  SEQUENCIAL_PRODUTO  NUMBER
);

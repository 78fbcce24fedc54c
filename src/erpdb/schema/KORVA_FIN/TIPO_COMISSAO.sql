-- A representative's commission type; COMPOSICAO "O" takes the item's table
-- price as the commission's reference, "R" marks the meat trader's own sales.
CREATE TABLE KORVA_FIN.TIPO_COMISSAO (
  ID_TIPO_COMISSAO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO         VARCHAR2(100),
  COMPOSICAO        VARCHAR2(1)
);

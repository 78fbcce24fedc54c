-- Product compositions: a parent product and the products it is made of.
CREATE TABLE KORVA_VEN.COMPOSICAO (
  ID_COMPOSICAO             NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PRODUTO        NUMBER NOT NULL,
  SEQUENCIAL_PRODUTO_FILHO  NUMBER NOT NULL,
  QUANTIDADE                NUMBER(15,4)
);

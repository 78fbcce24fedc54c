-- Stock adjustments of the physical reception of an inbound note's material.
CREATE TABLE KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (
  ID_CONTA_CORRENTE_ESTOQUE_AJUS  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_MATERIAL                 NUMBER,
  SEQUENCIAL_NOTA_ENTRADA         NUMBER,
  QUANTIDADE                      NUMBER(15,4)
);

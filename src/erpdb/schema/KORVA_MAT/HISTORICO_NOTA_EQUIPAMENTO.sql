-- History entries of the fixed assets an inbound note's cost distribution carries.
CREATE TABLE KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO (
  ID_HISTORICO_NOTA_EQUIPAMENTO  NUMBER NOT NULL PRIMARY KEY,
  ID_BEM                         NUMBER NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA        NUMBER NOT NULL,
  OBSERVACOES                    VARCHAR2(512)
);

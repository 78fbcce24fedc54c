-- The fields of a layout record: name, 1-based first column and width.
CREATE TABLE KORVA_VEN.LAYOUT_IMP_CAMPO (
  ID_LAYOUT_IMP_CAMPO     NUMBER NOT NULL PRIMARY KEY,
  ID_LAYOUT_IMP_REGISTRO  NUMBER NOT NULL,
  NOME                    VARCHAR2(30),
  POSICAO_INICIAL         NUMBER(5),
  TAMANHO                 NUMBER(5)
);

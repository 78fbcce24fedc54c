-- The material's bar code, its kind ('M' merchandise) and bar-code standard.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  CODIGO_BARRA         VARCHAR2(20),
  TIPO_MATERIAL        VARCHAR2(1),
  PADRAO_CODIGO_BARRA  VARCHAR2(2)
);

-- The kind of service order a direct application must name ("M" industrial maintenance).
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  TIPO_OS_APLICACAO_DIRETA  VARCHAR2(1)
);

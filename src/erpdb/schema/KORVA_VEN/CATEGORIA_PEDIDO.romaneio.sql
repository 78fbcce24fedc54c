-- The cost object a loading list of the category takes.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  CODIGO_OBJETO_CUSTO  VARCHAR2(30)
);

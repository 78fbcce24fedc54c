-- When and for which company and sender a CT-e order was placed.
ALTER TABLE KORVA_FIS.CTE_PEDIDO ADD (
  DATA_EMISSAO    DATE,
  ID_REMETENTE    NUMBER,
  CODIGO_EMPRESA  NUMBER
);

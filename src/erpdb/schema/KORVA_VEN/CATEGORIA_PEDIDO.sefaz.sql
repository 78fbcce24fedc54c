-- Whether an order category's customers are checked at the taxpayer registry
-- and whether it bills a remittance note (empty counts as yes for both in
-- billing).
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  CONSULTA_SIT_CLIENTE_SEFAZ  NUMBER(1),
  GERAR_NOTA_REMESSA          NUMBER(1)
);

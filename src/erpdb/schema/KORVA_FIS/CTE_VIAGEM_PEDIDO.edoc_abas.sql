-- The trip a CT-e row of the trip's orders belongs to.
ALTER TABLE KORVA_FIS.CTE_VIAGEM_PEDIDO ADD (
  ID_CTE_VIAGEM  NUMBER
);

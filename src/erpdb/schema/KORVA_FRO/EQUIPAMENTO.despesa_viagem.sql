-- The cost object a vehicle's expenses are charged to.
ALTER TABLE KORVA_FRO.EQUIPAMENTO ADD (
  CODIGO_OBJETO_CUSTO  NUMBER
);

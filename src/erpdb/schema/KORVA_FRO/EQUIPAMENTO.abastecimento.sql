-- The fuel (a material) the vehicle takes, named on its fuelling orders.
ALTER TABLE KORVA_FRO.EQUIPAMENTO ADD (
  CODIGO_MATERIAL_COMBUSTIVEL  VARCHAR2(20)
);

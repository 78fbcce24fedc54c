-- The vehicle's fleet number, tare and owner, which the trip-monitoring
-- provider registers with the vehicle.
ALTER TABLE KORVA_FRO.EQUIPAMENTO ADD (
  NUMERO_PATRIMONIO    VARCHAR2(20),
  TARA_KG              NUMBER(15,3),
  CODIGO_PROPRIETARIO  NUMBER
);
-- The vehicle's fixed asset and model.
ALTER TABLE KORVA_FRO.EQUIPAMENTO ADD (
  ID_BEM         NUMBER,
  CODIGO_MODELO  NUMBER
);

-- The fleet type's volume, registered with the type at the trip-monitoring
-- provider.
ALTER TABLE KORVA_FRO.TIPO_FROTA ADD (
  CAPACIDADE_M3  NUMBER(15,3)
);

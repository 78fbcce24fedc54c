-- The weighing tolerance of the fleet type, in place of the company's.
ALTER TABLE KORVA_FRO.TIPO_FROTA ADD (
  PESO_MAXIMO_FROTA_BALANCAO  NUMBER(15,3),
  PESO_MINIMO_FROTA_BALANCAO  NUMBER(15,3)
);

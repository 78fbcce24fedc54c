-- The sector's distance from the plant.
ALTER TABLE KORVA_VEN.SETOR_ENTREGA ADD (
  DISTANCIA_KM  NUMBER(15,2)
);

-- The entity of the rancher who owns the property.
ALTER TABLE KORVA_PEC.PROPRIEDADE_RURAL ADD (
  ID_ENTIDADE  NUMBER
);

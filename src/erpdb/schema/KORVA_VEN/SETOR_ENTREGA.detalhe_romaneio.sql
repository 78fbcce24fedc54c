-- The sector's own key, kept on the load.
ALTER TABLE KORVA_VEN.SETOR_ENTREGA ADD (
  ID_SETOR_ENTREGA  NUMBER
);

-- The state registration of an entity (carrier data of the NF-e).
ALTER TABLE KORVA_VEN.ENTIDADE ADD (
  INSCRICAO_ESTADUAL  VARCHAR2(20)
);

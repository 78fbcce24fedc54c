-- The tracker on the tractor, as the cargo-risk provider knows it: its
-- number, its maker's id and its communication type's id at the provider.
ALTER TABLE KORVA_FRO.EQUIPAMENTO ADD (
  RASTREADOR           VARCHAR2(30),
  ID_FABRICANTE        NUMBER(10),
  ID_TIPO_COMUNICACAO  NUMBER(3)
);

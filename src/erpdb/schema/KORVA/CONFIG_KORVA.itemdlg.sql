-- Whether the plant's own export module handles exports; order items then
-- carry no export data of their own.
ALTER TABLE KORVA.CONFIG_KORVA ADD (
  UTILIZA_EXPORTACAO NUMBER(1)
);

-- The schema's own one-row table, which some statements name with the schema.
CREATE OR REPLACE VIEW KORVA.DUAL AS
  SELECT 'X' DUMMY FROM DUAL;

// Every record and field of the input data file and of the CPT data file:
// where it lives in the engine's InputData (the names of include/zirpo/input.hpp),
// its record, its type (int or real, as the engine's reader takes it), its
// unit in English and SI, the choices of a coded value, and what it means
// (docs/input-guide.md in short). The page builds its form from these lists.
'use strict';

// Units by the unit system of record 4: [English, SI].
const UNITS = {
  length: ['ft', 'm'],
  small: ['in', 'mm'],
  area: ['in²', 'm²'],
  modulus: ['psi', 'kPa'],
  unitWeight: ['pcf', 'kN/m³'],
  stress: ['psf', 'kPa'],
  movement: ['in', 'mm'],
  degrees: ['degrees', 'degrees'],
  percent: ['%', '%'],
};

const METHOD_NAMES = ['FHWA', 'USACE', 'revised Lambda', 'API RP-2A', 'user-specified',
  'NGI-05', 'ICP-05', 'Fugro-05', 'UWA-05'];

// Fields of one object each: `path` is the object below InputData
// ('' the top level, 'titles', 'pile', 'options'). A wide group (with a
// table) takes the page's whole width, below the panel beside the form.
const FIELD_GROUPS = [
  {
    id: 'project', title: 'Project and units', records: '1 to 4',
    intro: 'Three text lines that head the report, and the unit system every value of the input and the sounding is written in.',
    fields: [
      {path: 'titles', name: 'title', record: '1', label: 'Title', type: 'text',
        help: 'Record 1: the title of the analysis, up to 72 characters (the report\'s echo prints the first 70). A blank title is valid.'},
      {path: 'titles', name: 'designer', record: '2', label: 'Designer', type: 'text',
        help: 'Record 2: who made the analysis, up to 72 characters (the echo prints the first 60).'},
      {path: 'titles', name: 'jobNumber', record: '3', label: 'Job number', type: 'text',
        help: 'Record 3: the job number, up to 72 characters (the echo prints the first 60).'},
      {path: '', name: 'unitSystem', record: '4, value 1', label: 'Unit system', type: 'int', wide: true,
        choices: [[1, 'English (ft, in, psi, psf, pcf; results in kips and ksf)'], [2, 'SI (m, mm, kPa, kN/m³; results in kN and kPa)']],
        help: 'Record 4, value 1: 1 English, 2 SI, for the whole run: every value of the input and of the sounding is then read in that system. Changing it does not convert the values already typed. Any other code is refused.'},
    ],
  },
  {
    id: 'pile', title: 'Pile and section', records: '4 to 7',
    intro: 'The pile\'s shape, material stiffness and lengths, and the computation step along it.',
    fields: [
      {path: 'pile', name: 'pileType', wide: true, record: '7, value 3', label: 'Pile type', type: 'int',
        choices: [[1, '1 steel pipe or non-tapered monotube'], [2, '2 timber'], [3, '3 precast concrete'], [4, '4 Raymond step-taper'],
          [5, '5 Raymond uniform taper'], [6, '6 H-pile or other steel section'], [7, '7 tapered monotube']],
        help: 'Record 7, value 3: 1 steel pipe or non-tapered monotube; 2 timber; 3 precast concrete (round with perimeter 0, square or rectangular with a perimeter); 4 Raymond step-taper; 5 Raymond uniform taper; 6 H-pile or other steel section; 7 tapered monotube. Others are refused.'},
      {path: 'pile', name: 'tipCondition', record: '4, value 4', label: 'Tip condition', type: 'int',
        choices: [[0, '0 open-ended'], [1, '1 closed-ended (also solid piles)']],
        help: 'Record 4, value 4: 0 open-ended, 1 closed-ended. Give 1 for closed pipes and for solid piles. Other values are not refused but change the tables; do not use them.'},
      {path: 'pile', name: 'perimeter', record: '5, value 1', label: 'Perimeter P', type: 'real', unit: 'small',
        help: 'Record 5, value 1: 0 for a round pile. Above 0 the pile is non-circular (H-pile, square precast pile): the outside diameter becomes P / 3.1416 and the inside diameter 0.'},
      {path: 'pile', name: 'tipArea', record: '5, value 2', label: 'Tip area', type: 'real', unit: 'area',
        help: 'Record 5, value 2: 0 works the tip area out from the diameters. A value above 0 replaces the full-section tip area in every end-bearing rule and in the user method: give it for H-piles (the boxed area) and square piles, leave 0 for pipe piles. SI: in m², not mm².'},
      {path: 'pile', name: 'outsideDiameter', record: '5, value 3', label: 'Outside diameter OD', type: 'real', unit: 'small',
        help: 'Record 5, value 3: above 0 (0 is refused). For a tapered pile the diameter at the pile head. Not used when the perimeter is above 0.'},
      {path: 'pile', name: 'insideDiameter', record: '5, value 4', label: 'Inside diameter ID', type: 'real', unit: 'small',
        help: 'Record 5, value 4: 0 for a solid pile. For a closed-ended pipe the real inside diameter (the tip condition closes it). Less than the outside diameter (otherwise refused).'},
      {path: 'pile', name: 'modulus', record: '5, value 5', label: 'Modulus of elasticity E', type: 'real', unit: 'modulus',
        help: 'Record 5, value 5: above 0 (0 or less is refused); steel about 29,000,000 psi / 200,000,000 kPa, concrete about 4,000,000 psi, timber about 1,500,000 psi. The axial stiffness of the load-settlement analysis, and the revised Lambda method.'},
      {path: 'pile', name: 'totalLength', record: '5, value 6', label: 'Total pile length TL', type: 'real', unit: 'length',
        help: 'Record 5, value 6: the whole pile, stick-up included. The embedded length is TL − PSL.'},
      {path: 'pile', name: 'stickupLength', record: '5, value 7', label: 'Stick-up length PSL', type: 'real', unit: 'length',
        help: 'Record 5, value 7: the part of the pile above the ground surface; 0 when the head is at the ground.'},
      {path: 'pile', name: 'enhancedEndLength', record: '6, value 1', label: 'Enhanced end section length', type: 'real', unit: 'length',
        help: 'Record 6, value 1: a thickened length at the tip of an open pipe (a driving shoe). 0 means none: the whole pile has the inside diameter of record 5. The soil-plug friction inside the pile is counted over this length above the tip.'},
      {path: 'pile', name: 'enhancedEndInsideDiameter', record: '6, value 2', label: 'Enhanced end inside diameter', type: 'real', unit: 'small',
        help: 'Record 6, value 2: used only when the length above is not 0. 0 together with a length closes the tip (no annulus, no soil plug). Less than the outside diameter (otherwise refused).'},
      {path: 'pile', name: 'batter', record: '6, value 3', label: 'Batter angle', type: 'real', unit: 'degrees',
        help: 'Record 6, value 3: 0 for a vertical pile; a positive angle from the vertical, less than 90 (90 or more is refused). A batter gives the result tables a second length column (depth below ground).'},
      {path: 'pile', name: 'taperAngle', record: '7, value 4', label: 'Taper angle', type: 'real', unit: 'degrees',
        help: 'Record 7, value 4: for tapered piles, the angle between the pile wall and the pile axis; the diameter shrinks by 2 tan(angle) per unit length below the head. 0 for straight piles. A taper that brings the diameter to 0 at or above the tip is refused.'},
      {path: 'pile', name: 'zeroFrictionLength', record: '7, value 1', label: 'Zero friction length ZFL', type: 'real', unit: 'length',
        help: 'Record 7, value 1: depth below the ground surface down to which no side friction is counted (a cased or scoured upper part); 0 for none.'},
      {path: 'pile', name: 'incrementLength', record: '7, value 2', label: 'Increment of pile length', type: 'real', unit: 'length',
        help: 'Record 7, value 2: the computation step along the pile; above 0 and at most the embedded length (others are refused). The deepest soil profile divided by it must not exceed 500. Let it divide the embedded length, otherwise the last node lies above the tip. For the cone methods take at most a quarter of the diameter.'},
    ],
  },
  {
    id: 'methods', title: 'Analysis options and method switches', records: '4, 7, 8, 12, 13, 15',
    intro: 'Which capacity methods print their tables, how often the tables print a row, the type of loading and the options some methods read.',
    fields: [
      {path: 'options', name: 'methodSwitches', record: '8', label: 'Methods whose tables are printed', type: 'switches',
        help: 'Record 8: one switch per method, 1 = print its result table. FHWA, USACE, revised Lambda and API RP-2A are computed in every run; the four cone methods (NGI, ICP, Fugro, UWA) only with the CPT switch at 1; the user-specified method only when some soil record gives a user unit friction or end bearing. All off is valid: the run then gives the echo and the load-settlement analysis only.'},
      {path: 'options', name: 'cptSwitch', record: '7, value 6', label: 'CPT switch (cone methods)', type: 'int',
        choices: [[0, '0 no cone methods'], [1, '1 compute the cone methods (NGI, ICP, Fugro, UWA)']],
        help: 'Record 7, value 6: 1 computes the four cone methods and adds the plasticity / yield stress ratio / cone resistance table to the echo; 0 computes none of them, whatever the method switches say. They take the cone resistance of the soil records, else the sounding, else the blow count times 280 kPa.'},
      {path: 'options', name: 'printInterval', record: '4, value 2', label: 'Print interval p', type: 'int',
        help: 'Record 4, value 2: 1 or more (0 or less is refused). The result tables print every p-th computation node and always the tip; the same rows are the nodes of the load-settlement analysis. Pick p so that the number of increments along the embedded pile is a multiple of p.'},
      {path: 'options', name: 'loadingType', record: '12, value 1', label: 'Type of loading', type: 'int',
        choices: [[2, '2 compression'], [1, '1 tension (uplift)']],
        help: 'Record 12, value 1: 1 tension (uplift), any other value compression (write 2). In tension the end-bearing column becomes the pile\'s self weight.'},
      {path: 'options', name: 'tensionReductionFactor', record: '12, value 2', label: 'Reduction factor for tension loading', type: 'real',
        help: 'Record 12, value 2: multiplies the side friction of API RP-2A, FHWA, USACE and revised Lambda in tension; not above 1 (refused). In English units it also multiplies the user unit friction and bearing whatever the loading, so keep it 1.0 in a compression run with user values.'},
      {path: 'options', name: 'icpClayCondition', record: '13, value 1', label: 'Clay condition for ICP', type: 'int',
        choices: [[0, '0 undrained'], [1, '1 drained']],
        help: 'Record 13, value 1: 1 drained, any other value undrained. Used by the clay end-bearing rule of ICP, Fugro and UWA.'},
      {path: 'options', name: 'plugCondition', wide: true, record: '13, value 2', label: 'Plug condition', type: 'int',
        choices: [[0, '0 the program decides node by node'], [1, '1 plugged'], [2, '2 unplugged']],
        help: 'Record 13, value 2: open-ended piles only. 0 the program decides node by node whether the soil plug or the full section controls the tip (the "*" in the tables); 1 plugged; 2 unplugged.'},
      {path: 'options', name: 'usaceLongPile', record: '13, value 3', label: 'USACE long pile option', type: 'int',
        choices: [[0, '0 not used'], [1, '1 used']],
        help: 'Record 13, value 3: 1 uses the USACE long pile option; printed in the echo under USACE. No computed value depends on it in this version.'},
      {path: 'options', name: 'criticalDepthMethod', wide: true, record: '15, value 1', label: 'Critical depth method for sand (USACE)', type: 'int',
        choices: [[0, '0 ten to twenty diameters, by the friction angle'], [1, '1 where the effective stress reaches 3,500 psf'], [2, '2 the depth given below']],
        help: 'Record 15, value 1: only the USACE method reads it. 0 ten to twenty diameters, by the friction angle; 1 the depth where the effective stress reaches 3,500 psf (167.58 kPa in SI); 2 the user critical depth below.'},
      {path: 'options', name: 'criticalDepth', record: '15, value 2', label: 'User critical depth', type: 'real', unit: 'length',
        help: 'Record 15, value 2: used with critical depth method 2; write 0 otherwise.'},
    ],
  },
  {
    id: 'transfer', title: 'Load-transfer options (load-settlement analysis)', records: '7',
    intro: 'Which method\'s unit side friction and end bearing feed the load-settlement (t-z) analysis.',
    fields: [
      {path: 'options', name: 'loadTransferMethod', record: '7, value 5', label: 'Method for unit load transfers', type: 'int',
        choices: METHOD_NAMES.map((name, k) => [k + 1, `${k + 1} ${name}`]),
        help: 'Record 7, value 5: which method\'s unit side friction and end bearing feed the load-settlement analysis: 1 FHWA, 2 USACE, 3 revised Lambda, 4 API RP-2A, 5 user-specified, 6 NGI, 7 ICP, 8 Fugro, 9 UWA. It also picks the curve shapes: USACE shapes for 2, API shapes for every other. 6 to 9 need the CPT switch at 1, and 5 needs user unit values in the soil records (refused otherwise).'},
      {path: 'options', name: 'factoredSideFriction', record: '7, value 7', label: 'Factored side friction', type: 'int',
        choices: [[0, '0 unfactored side friction'], [1, '1 LRFD-factored ("reduced") side friction']],
        help: 'Record 7, value 7: 1 hands the LRFD-factored side friction to the load-settlement analysis; any other value the unfactored one. The capacity tables always print the factored values.'},
    ],
  },
  {
    id: 'soil', title: 'Soil profile', records: '9, 10a, 10b', wide: true,
    intro: 'The soil as depth points: every property varies linearly between two records, so a change of soil (or of unit weight at a water table) is two records at the same depth. Write two records per layer, its top and its bottom.',
    fields: [
      {path: '', name: 'deepestSoilDepth', record: '9, value 1', label: 'Depth of the deepest soil profile', type: 'real', unit: 'length',
        help: 'Record 9, value 1: the computation increments reach down to this depth. At least the embedded length (along the vertical) plus two outside diameters, and not below the last soil record.'},
    ],
  },
  {
    id: 'section', title: 'Cross-section for the axial stiffness', records: '9, 14, 14a', wide: true,
    intro: 'The area of pile material for the axial stiffness and the self weight.',
    fields: [
      {path: '', name: 'sectionAreaOption', record: '14, value 2', label: 'Area option', type: 'int',
        choices: [[0, '0 worked out from the section'], [1, '1 the constant area below'], [2, '2 varying along the pile: the points below']],
        help: 'Record 14, value 2: 0 the area is worked out from the section (0.7854 (OD² − ID²) for steel pipes and round precast piles, 0.7854 OD² for other round piles, the tip area for H-piles and square piles); 1 the constant cross-section area below; 2 or more the area varies along the pile, from the points below.'},
      {path: '', name: 'sectionArea', record: '9, value 2', label: 'Cross-section area', type: 'real', unit: 'area',
        help: 'Record 9, value 2: the area of pile material. Used as given with area option 1; with option 0 write 0 (it is worked out); with option 2 or more it only enters the self weight in tension (0: from OD and ID). SI: in m².'},
    ],
  },
  {
    id: 'tz', title: 't-z curves for verification', records: '11, 11a, 11b', wide: true,
    intro: 'Depths at which the report prints the side load-transfer curve the engine generates, for checking.',
    fields: [
      {path: '', name: 'tzCurveSwitch', record: '11', label: 'Verification depths', type: 'int',
        choices: [[0, '0 none'], [1, '1 the depths below follow']],
        help: 'Record 11: 1 the depths below follow (records 11a and 11b). Any other value: they are not written.'},
    ],
  },
];

// The soil record's columns: record 10a (depth and properties 1 to 5) and
// 10b (properties 6 to 19), in the order of the file.
const SOIL_COLUMNS = [
  {name: 'depth', record: '10a', short: 'Depth Z', label: 'Depth Z below the ground surface', type: 'real', unit: 'length',
    help: 'Record 10a, depth: below the ground surface. Records in increasing depth; the first at 0, the last at or below the deepest soil profile. Records closer together than one increment are moved: keep them at least one increment apart, or at exactly the same depth (a change of soil).'},
  {name: 'soilType', record: '10a, 1', short: 'Type', label: 'Soil type', type: 'real', choices: [[1, 'sand'], [2, 'clay'], [3, 'silt']],
    help: 'Property 1: 1 sand, 2 clay, 3 silt. An interval between two records takes the type of its upper record.'},
  {name: 'earthPressureCoefficient', record: '10a, 2', short: 'K', label: 'Lateral earth pressure coefficient K', type: 'real', uses: 'sand',
    help: 'Property 2 (sand): API RP-2A, revised Lambda, the soil plug inside; USACE only with the API switch off. Typically 0.8 for an open pipe, 1.0 plugged or closed. 0: API no sand friction, revised Lambda 1.0, USACE 1.25 in compression and 0.6 in tension.'},
  {name: 'effectiveUnitWeight', record: '10a, 3', short: "γ'", label: 'Effective unit weight', type: 'real', unit: 'unitWeight',
    help: 'Property 3: the buoyant weight below the water table. The first record below 75 pcf / 12 kN/m³ marks the water table for the self weight in tension. A negative value is refused.'},
  {name: 'frictionAngle', record: '10a, 4', short: 'φ', label: 'Friction angle φ', type: 'real', unit: 'degrees', uses: 'sand',
    help: 'Property 4 (sand): every sand rule. 0 on both records of a layer: derived from the blow count and the stress.'},
  {name: 'bearingCapacityFactor', record: '10a, 5', short: 'Nq', label: 'Bearing capacity factor Nq', type: 'real', uses: 'sand',
    help: 'Property 5 (sand): API RP-2A and revised Lambda end bearing. 0: taken from φ − 5° (8 at 15°, 12 at 20°, 20 at 25°, 40 at 30°, 50 at 35° and above).'},
  {name: 'maxUnitFriction', record: '10b, 6', short: 'f max', label: 'Maximum unit friction', type: 'real', unit: 'stress',
    help: 'Property 6: limit on the side friction of API, FHWA, USACE and revised Lambda. 0: no limit of your own. 9999 in a sand layer (both records) takes API\'s own limit from φ. The cone methods do not read it.'},
  {name: 'maxUnitBearing', record: '10b, 7', short: 'q max', label: 'Maximum unit bearing', type: 'real', unit: 'stress',
    help: 'Property 7: limit on the unit end bearing. 0: API and revised Lambda apply their limit from φ, FHWA its limiting resistance.'},
  {name: 'undisturbedShearStrength', record: '10b, 8', short: 'su', label: 'Undrained shear strength su', type: 'real', unit: 'stress', uses: 'clay',
    help: 'Property 8 (clay and silt): every clay rule. 0: su = qc / 15 from the record\'s cone resistance.'},
  {name: 'remoldedShearStrength', record: '10b, 9', short: 'sur / N', label: 'Remolded shear strength (clay) or blow count N (sand)', type: 'real', unit: 'stress', sandUnit: 'blows/ft',
    help: 'Property 9, the fourth value of record 10b: clay and silt: the remolded shear strength (the soil plug\'s friction; the sensitivity of ICP, Fugro and UWA). Sand: the blow count N goes here, in the fourth value of record 10b (not the fifth); it gives φ when φ is 0 and the cone methods when there is no cone resistance.'},
  {name: 'blowCountOrYieldStressRatio', record: '10b, 10', short: 'YSR', label: 'Yield stress ratio (clay)', type: 'real', uses: 'clay',
    help: 'Property 10, the fifth value of record 10b (clay and silt): ICP, Fugro and UWA clay friction; 0 makes it vanish: give 1 or more. Not read in sand: a sand\'s blow count goes in the fourth value of record 10b (column sur / N) and takes this place; a sand with a value other than 0 here is warned about. A negative value is refused with the CPT switch at 1.'},
  {name: 'plasticityIndex', record: '10b, 11', short: 'PI', label: 'Plasticity index PI', type: 'real', unit: 'percent', uses: 'clay',
    help: 'Property 11 (clay and silt): NGI and the ICP clay rule. PI 0 is valid (34°); a negative PI means "no data".'},
  {name: 'coneResistance', record: '10b, 12', short: 'qc', label: 'Cone resistance qc with the record', type: 'real', unit: 'stress',
    help: 'Property 12: the cone methods, and su when su is 0. 0: the sounding at the increment\'s top, else the blow count times 280 kPa (5.85 ksf). In English units qc is in psf: 200 tsf is 400000.'},
  {name: 'userUnitFriction', record: '10b, 13', short: 'user f', label: 'User unit skin friction', type: 'real', unit: 'stress',
    help: 'Property 13: the user-specified method. With 13 and 14 zero in every record there is no user method.'},
  {name: 'userUnitBearing', record: '10b, 14', short: 'user q', label: 'User unit end bearing', type: 'real', unit: 'stress',
    help: 'Property 14: the user-specified method.'},
  {name: 'lrfdFactorFriction', record: '10b, 15', short: 'LRFD f', label: 'LRFD factor on unit friction', type: 'real',
    help: 'Property 15: every method. 0 removes the side friction: write 1 for unfactored.'},
  {name: 'lrfdFactorBearing', record: '10b, 16', short: 'LRFD q', label: 'LRFD factor on unit bearing', type: 'real',
    help: 'Property 16: every method. 0 removes the end bearing: write 1 for unfactored.'},
  {name: 'tipReferenceMovement', record: '10b, 17', short: 'tip ref.', label: 'Tip reference movement', type: 'real', unit: 'movement',
    help: 'Property 17: the USACE tip curve (sand and silt tips); 0: 0.05 OD. In clay a value of 1 in (1000 mm) or more forces an FHWA adhesion case: keep it below.'},
  {name: 'sidePeakMovement', record: '10b, 18', short: 'peak', label: 'Side peak movement', type: 'real', unit: 'movement',
    help: 'Property 18: movement at peak friction of the API-shaped t-z curves; 0: 0.01 OD. The t-z curves read the records two at a time (a layer\'s top and bottom).'},
  {name: 'residualRatio', record: '10b, 19', short: 'residual', label: 'Residual ratio', type: 'real',
    help: 'Property 19 (clay): friction kept after the peak of the API-shaped clay t-z curves, as a fraction of the peak; 0: 0.9.'},
];

const SECTION_COLUMNS = [
  {name: 'distance', record: '14a', short: 'Distance', label: 'Distance from the pile head', type: 'real', unit: 'length',
    help: 'Record 14a: distance along the pile, measured from the pile head. Start at 0 and reach the total pile length.'},
  {name: 'area', record: '14a', short: 'Area', label: 'Cross-section area', type: 'real', unit: 'area',
    help: 'Record 14a: the area of pile material at that point; above 0 (refused otherwise with area option 2 or more). SI: in m².'},
];

const TZ_COLUMNS = [
  {name: 'depth', record: '11b', short: 'Depth', label: 'Verification depth', type: 'real', unit: 'length',
    help: 'Record 11b: depth below the ground surface at which the report prints the side load-transfer curve the engine generates. A depth outside 0 to the last soil record\'s depth is listed as "CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE". At most 100.'},
];

const CPT_COLUMNS = [
  {name: 'depth', record: 'CPT point', short: 'Depth', label: 'Depth below the ground surface', type: 'real', unit: 'length',
    help: 'CPT data file, a point: depth below the ground surface, in increasing depth (the engine warns otherwise). Between points the cone resistance is interpolated linearly; above the first point it is the first point\'s value, below the last the last point\'s. At most 1000 points.'},
  {name: 'qc', record: 'CPT point', short: 'qc', label: 'Cone tip resistance qc', type: 'real', unit: 'stress',
    help: 'CPT data file, a point: the cone tip resistance in psf (English) or kPa (SI). In English units remember that qc is in psf: 200 tsf is 400000; 20 MPa is 20000 kPa.'},
];

const LIMITS = {soil: 80, tz: 100, section: 100, cpt: 1000};
